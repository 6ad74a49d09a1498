/*
 * Builds GLSL programs from two shader bodies and owns the linked result. Each body gets the API's
 * header in front, is compiled, and the pair is linked; a failure at any step frees what was
 * created so far and returns null. A program object therefore exists only once linking has
 * succeeded.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/core/Format.h"

#include <epoxy/gl.h>
#include <vector>

namespace rd {
namespace {

std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; at least one byte
    // keeps the returned text a valid empty string.
    std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum stage, const std::string& source, const std::string& name, std::string* error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error)
        *error = format("Shader program \"{}\": the {} shader did not compile: {}", name,
                        stage == GL_VERTEX_SHADER ? "vertex" : "fragment", shaderLog(shader));
    // Deleted only after its log has been read above. The 0 returned next is never a valid shader
    // name, so build can test for it.
    glDeleteShader(shader);
    return 0;
}

} // namespace

std::string ShaderProgram::header(GraphicsApi api) {
    if (api == GraphicsApi::OpenGLES30)
        return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

std::unique_ptr<ShaderProgram> ShaderProgram::build(GraphicsApi api, const std::string& name,
                                                    const std::string& vertexBody,
                                                    const std::string& fragmentBody, std::string* error) {
    GLuint vs = compile(GL_VERTEX_SHADER, header(api) + vertexBody, name, error);
    if (!vs) return nullptr;
    GLuint fs = compile(GL_FRAGMENT_SHADER, header(api) + fragmentBody, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders attached to a program are only marked for deletion and go when the program does, so
    // this holds for both outcomes of the link.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = format("Shader program \"{}\" did not link: {}", name, programLog(program));
        glDeleteProgram(program);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program, name));
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

int ShaderProgram::uniform(const char* uniformName) const {
    return glGetUniformLocation(program_, uniformName);
}

} // namespace rd
