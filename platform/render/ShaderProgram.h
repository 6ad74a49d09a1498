#pragma once

#include "platform/render/GraphicsApi.h"

#include <memory>
#include <string>

namespace rd {

// A linked pair of GLSL shaders. Bodies are written once, in the subset that OpenGL 3.3 core
// and OpenGL ES 3.0 both accept; the version line and precision come from the context's API.
class ShaderProgram {
public:
    // Compiles and links; on failure returns nothing and says which stage of which program
    // failed with the driver's log in error.
    static std::unique_ptr<ShaderProgram> build(GraphicsApi api, const std::string& name,
                                                const std::string& vertexBody,
                                                const std::string& fragmentBody, std::string* error);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    int uniform(const char* name) const; // -1 when the program has no such uniform
    const std::string& name() const { return name_; }

    static std::string header(GraphicsApi api);

private:
    ShaderProgram(unsigned program, std::string name) : program_(program), name_(std::move(name)) {}
    unsigned program_ = 0;
    std::string name_;
};

} // namespace rd
