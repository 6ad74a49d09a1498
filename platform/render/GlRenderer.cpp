/*
 * Draws frames with OpenGL or OpenGL ES: a 3D world seen by one or more cameras, then a flat
 * overlay on top. A frame runs through beginFrame(), drawWorld(), drawOverlay() and endFrame(),
 * which share one set of counters. The world goes straight into the default framebuffer or through
 * an offscreen target that is scaled to the frame before the overlay. Meshes and textures sit in
 * maps keyed by handle number, so a stale mesh handle skips its item and a stale texture handle
 * draws white. The GL context must be current for these calls and for destruction.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <unordered_set>

namespace rd {
namespace {

// The attribute locations are those createMesh() sets up: position 0, normal 1, colour 2, uv 3.
// The world position is passed on because the fragment shader measures fog distance from it.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Vertex colour, material colour and texture multiply, so white in one of them leaves the others
// as they are. Ambient light blends from ground to sky by the normal's height: n.y of -1 gives 0,
// 0 gives 0.5 and 1 gives 1. Fog eases in and out over its range: a quarter of the way in it
// covers about 0.16, halfway 0.5. The floor of 0.001 avoids a division by zero when the fog starts
// and ends at the same distance.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 base = vColor * uColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        float sun = max(dot(n, -uSunDirection), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        rgb *= ambient + uSunColor * sun;
    }
    if (uFog == 1) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(rgb, base.a);
}
)";

// One triangle that covers the viewport; the fragment finds its view ray from the corners.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// Taking a pixel's near and far points back to world space and subtracting them gives its view
// ray. The horizon colour stays in a low band: at h 0.5 the zenith's share is already 1 - 0.5^4 =
// 0.9375. Below the horizon the ground colour is reached in full at h = -1/6. The sun is a tight
// disc (power 600) inside a wide glow (power 12), and step() keeps both off the ground.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uFog;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 ray = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float h = ray.y;
    float up = 1.0 - clamp(h, 0.0, 1.0);
    vec3 sky = mix(uHorizon, uZenith, 1.0 - up * up * up * up);
    vec3 ground = mix(uHorizon, uGround, clamp(-h * 6.0, 0.0, 1.0));
    vec3 rgb = h >= 0.0 ? sky : ground;
    // Below and just above the horizon the fog's colour, so that where the world's drawing
    // stops (at the fog's end) the ground meets a sky of the same colour.
    if (uFog == 1) rgb = mix(rgb, uFogColor, 1.0 - smoothstep(0.0, 0.06, h));
    float toSun = max(dot(ray, -uSunDirection), 0.0);
    rgb += uSunColor * (0.9 * pow(toSun, 600.0) + 0.22 * pow(toSun, 12.0)) * step(0.0, h);
    fragColor = vec4(rgb, 1.0);
}
)";

// Positions are pixels from the top left, so y is turned round: in a frame 600 high, y 0 becomes
// +1 and y 600 becomes -1. uUvScale brings texel coordinates to 0..1 for batches that use them and
// is 1 for the rest.
const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uFrameSize;
uniform vec2 uUvScale;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * uUvScale;
    vColor = aColor;
    vec2 ndc = vec2(aPosition.x / uFrameSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uFrameSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Holds bare GL names with no destructor, so Impl::release() has to run before the last copy goes.
// The bounds are in the mesh's own space; cull() transforms them for each item.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Bounds bounds;
};

// The size is kept because drawOverlay() divides pixel uvs by it, and the filter so that
// updateTexture() keeps the choice made at creation.
struct GpuTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    TextureFilter filter = TextureFilter::Smooth;
};

// buildShaders() fills this by position, so the members must stay in the order of the uniform()
// calls there; a swap would compile and send values to the wrong uniforms.
struct MeshUniforms {
    int model, viewProjection, normalMatrix, color, texture, lit, sunDirection, sunColor, ambientSky,
        ambientGround, fog, fogColor, fogRange, cameraPosition;
};

// Filled by position as well, from the sky shader.
struct SkyUniforms {
    int inverseViewProjection, zenith, horizon, ground, sunDirection, sunColor, fog, fogColor;
};

Vec3 rgb(Color c) {
    return {c.r, c.g, c.b};
}

// Specifies the whole image again each time, so an update may change the texture's size. The
// texture is left bound.
void uploadPicture(const GpuTexture& texture, const Image& image) {
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
    const bool smooth = texture.filter == TextureFilter::Smooth;
    // Mipmaps are made from the picture just sent and do not follow it by themselves, so each
    // upload has to make them again for the smooth filter.
    if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Where the 3D view is drawn when it is not drawn straight into the frame: smaller than the
// frame (render scale) or multisampled, then copied up into the frame, smoothed, before the
// interface is drawn over it at full size.
struct SceneTarget {
    GLuint fbo = 0, color = 0, depth = 0;    // drawn into; multisampled when samples > 0
    GLuint resolveFbo = 0, resolveColor = 0; // the multisampled picture resolved, same size
    int width = 0, height = 0, samples = 0;

    ~SceneTarget() { release(); }

    // GL ignores the name 0 in these calls, so this may run on a target that was never made, or
    // twice. Zeroing the names is what makes fit() build anew.
    void release() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteFramebuffers(1, &resolveFbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        glDeleteRenderbuffers(1, &resolveColor);
        fbo = color = depth = resolveFbo = resolveColor = 0;
        width = height = samples = 0;
    }

    // Serves depth as well as colour, by format and attachment; 0 samples gives plain storage. It
    // leaves fbo bound, and the completeness checks in fit() rely on that.
    static GLuint colourBuffer(GLuint fbo, int samples, int w, int h, GLenum format, GLenum attachment) {
        GLuint buffer = 0;
        glGenRenderbuffers(1, &buffer);
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
        return buffer;
    }

    // Makes the target this size and sampling; false when the driver cannot.
    bool fit(int w, int h, int wantedSamples) {
        // Asked on each frame that uses the target, so an unchanged size and sampling must keep
        // the buffers.
        if (fbo && w == width && h == height && wantedSamples == samples) return true;
        release();
        width = w;
        height = h;
        samples = wantedSamples;
        glGenFramebuffers(1, &fbo);
        color = colourBuffer(fbo, samples, w, h, GL_RGBA8, GL_COLOR_ATTACHMENT0);
        depth = colourBuffer(fbo, samples, w, h, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
        // Checks the framebuffer that colourBuffer() left bound, so it has to come before
        // resolveFbo is bound in its place.
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (samples > 0) {
            glGenFramebuffers(1, &resolveFbo);
            resolveColor = colourBuffer(resolveFbo, 0, w, h, GL_RGBA8, GL_COLOR_ATTACHMENT0);
            complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // This also zeroes the stored size, so a later request for the same target tries again
        // instead of passing for a match.
        if (!complete) release();
        return complete;
    }

    // Copies the drawn view into the frame's default framebuffer, scaled to its size.
    void present(int frameWidth, int frameHeight) const {
        GLuint source = fbo;
        if (samples > 0) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
            // A multisampled source needs rectangles of equal size, so this blit only resolves the
            // samples and the scaling is left to the next one.
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolveFbo;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // At equal size the pixels map one to one and nearest copies them exactly; otherwise
        // linear filtering smooths the scaling.
        const bool same = width == frameWidth && height == frameHeight;
        glBlitFramebuffer(0, 0, width, height, 0, 0, frameWidth, frameHeight, GL_COLOR_BUFFER_BIT,
                          same ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
};

// Renderers that draw on the CPU name themselves so in the GL renderer string.
bool softwareRendererNamed(const char* name) {
    // glGetString() gives null on an error, and strstr() must not be handed that.
    if (!name) return false;
    // The renderer string holds more than the bare name, so a part of it is matched, with case.
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (std::strstr(name, software)) return true;
    return false;
}

// How far a camera sees: its far plane, or where the fog hides everything if that is nearer,
// so that nothing is drawn that the fog would paint over in full.
float drawDistance(const Camera& camera, const Lighting& lighting) {
    float distance = camera.farPlane;
    // With a far plane of 1000 and fog ending at 300, the camera sees 300. A fog end of 0 or less
    // sets no limit.
    if (lighting.fog && lighting.fogEnd > 0) distance = std::min(distance, lighting.fogEnd);
    return distance;
}

} // namespace

struct GlRenderer::Impl {
    GraphicsApi api = GraphicsApi::OpenGL33;
    std::unique_ptr<ShaderProgram> meshShader, skyShader, overlayShader;
    MeshUniforms mu{};
    SkyUniforms su{};
    // glUniform calls ignore location -1, so these do nothing until buildShaders() has set them.
    int overlayFrameSize = -1, overlayTexture = -1, overlayUvScale = -1;
    // The sky triangle has no vertex attributes, but a core profile still wants a vertex array
    // bound to draw.
    GLuint emptyVao = 0;
    GLuint overlayVao = 0, overlayVbo = 0, overlayIbo = 0;
    // A single white texel for whatever has no texture; multiplying by it changes nothing, so the
    // shaders need no untextured branch.
    GLuint whiteTexture = 0;
    std::unordered_map<std::uint32_t, GpuMesh> meshes;
    std::unordered_map<std::uint32_t, GpuTexture> textures;
    // Mesh ids already logged as missing, so that an item drawn each frame does not fill the log.
    std::unordered_set<std::uint32_t> reportedMissing;
    // Counts up for meshes and textures together and takes no number back, so the handle of a
    // destroyed object does not come to name a newer one until 32 bits wrap.
    std::uint32_t nextId = 1;
    int width = 0, height = 0;
    // The size the cameras' viewports are measured in: the frame's, or the scene target's.
    int viewWidth = 0, viewHeight = 0;
    SceneTarget sceneTarget;
    int maxSamples = 0;
    bool software = false;
    bool reportedTargetFailure = false;
    // frame collects while drawing goes on; last is the copy endFrame() takes, so lastFrameStats()
    // shows finished frames only.
    FrameStats frame{}, last{};

    // sceneTarget frees its own buffers after this body, so the context must stay current until
    // the whole Impl is gone.
    ~Impl() {
        for (auto& [id, m] : meshes)
            release(m);
        for (auto& [id, t] : textures)
            glDeleteTextures(1, &t.id);
        glDeleteTextures(1, &whiteTexture);
        glDeleteVertexArrays(1, &emptyVao);
        glDeleteVertexArrays(1, &overlayVao);
        glDeleteBuffers(1, &overlayVbo);
        glDeleteBuffers(1, &overlayIbo);
    }

    static void release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }

    bool buildShaders(std::string* error);
    void buildSharedObjects();
    GLuint textureId(TextureHandle handle) const;
    // Points into the world's items and the mesh map, so neither may lose entries while a list of
    // these is in use.
    struct Visible {
        const DrawItem* item;
        const GpuMesh* mesh;
        MeshHandle drawn; // the item's mesh or its distant one
        // From the camera to the nearest point of the item's world box; 0 when the camera is
        // inside it.
        float distance;
    };
    // What of the world the camera can see: in its view volume, nearer than it sees, and
    // decoration nearer than the quality's scenery distance.
    std::vector<Visible> cull(const Camera& camera, const Mat4& viewProjection, const RenderWorld& world);
    // True when the scene target is bound and drawWorld() has to present it afterwards.
    bool beginSceneTarget();
    void drawCamera(const Camera& camera, const RenderWorld& world);
    void clearViewport(const Camera& camera);
    void drawSky(const Mat4& viewProjection, const Lighting& lighting);
    void setLighting(const Camera& camera, const Mat4& viewProjection, const Lighting& lighting);
    void drawItem(const DrawItem& item, const GpuMesh& mesh);
    // A software renderer keeps every triangle of a frame, binned by screen tile, until the
    // frame is drawn: hundreds of megabytes for a level's view. Handing it the work in parts
    // keeps that memory small, for a little more time per frame.
    void flushEvery(std::uint64_t triangles);
    // Carried over from camera to camera and frame to frame; only a flush sets it back to 0.
    std::uint64_t unflushedTriangles = 0;
    const GpuMesh* findMesh(MeshHandle handle);
    bool fitsTexture(const Image& image) const;
    int maxTextureSize = 2048;
};

bool GlRenderer::Impl::buildShaders(std::string* error) {
    meshShader = ShaderProgram::build(api, "mesh", kMeshVertex, kMeshFragment, error);
    // Each shader is built only when the one before it was, so error keeps the first failure and
    // the test of the last shader covers all three.
    skyShader = meshShader ? ShaderProgram::build(api, "sky", kSkyVertex, kSkyFragment, error) : nullptr;
    overlayShader =
        skyShader ? ShaderProgram::build(api, "overlay", kOverlayVertex, kOverlayFragment, error) : nullptr;
    if (!overlayShader) return false;
    const auto& m = *meshShader;
    mu = {m.uniform("uModel"),        m.uniform("uViewProjection"),
          m.uniform("uNormalMatrix"), m.uniform("uColor"),
          m.uniform("uTexture"),      m.uniform("uLit"),
          m.uniform("uSunDirection"), m.uniform("uSunColor"),
          m.uniform("uAmbientSky"),   m.uniform("uAmbientGround"),
          m.uniform("uFog"),          m.uniform("uFogColor"),
          m.uniform("uFogRange"),     m.uniform("uCameraPosition")};
    const auto& s = *skyShader;
    su = {s.uniform("uInverseViewProjection"),
          s.uniform("uZenith"),
          s.uniform("uHorizon"),
          s.uniform("uGround"),
          s.uniform("uSunDirection"),
          s.uniform("uSunColor"),
          s.uniform("uFog"),
          s.uniform("uFogColor")};
    overlayFrameSize = overlayShader->uniform("uFrameSize");
    overlayTexture = overlayShader->uniform("uTexture");
    overlayUvScale = overlayShader->uniform("uUvScale");
    return true;
}

void GlRenderer::Impl::buildSharedObjects() {
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVbo);
    glGenBuffers(1, &overlayIbo);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVbo);
    // This binding is stored in overlayVao, which is why drawOverlay() can upload indices without
    // binding the buffer itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo);
    const auto stride = GLsizei(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    // Each of these calls records the buffer bound to GL_ARRAY_BUFFER at that moment, so
    // overlayVbo has to be bound by now. The locations match kOverlayVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(OverlayVertex, color));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// An empty handle and one whose texture is gone both give the white texture, so a draw shows its
// plain colours.
GLuint GlRenderer::Impl::textureId(TextureHandle handle) const {
    if (!handle) return whiteTexture;
    auto found = textures.find(handle.id);
    return found == textures.end() ? whiteTexture : found->second.id;
}

const GpuMesh* GlRenderer::Impl::findMesh(MeshHandle handle) {
    auto found = meshes.find(handle.id);
    if (found != meshes.end()) return &found->second;
    // insert() reports true only the first time an id is seen, which keeps the log to one line per
    // id.
    if (reportedMissing.insert(handle.id).second)
        Log::error(format("Renderer: a draw item names mesh {}, which was never created or is destroyed",
                          handle.id));
    return nullptr;
}

// Needs a current context, since libepoxy answers for the one that is current.
GraphicsApi GlRenderer::currentContextApi() {
    return epoxy_is_desktop_gl() ? GraphicsApi::OpenGL33 : GraphicsApi::OpenGLES30;
}

std::unique_ptr<GlRenderer> GlRenderer::create(GraphicsApi api, std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->api = api;
    // On failure Impl is destroyed here; the names that were not yet made are 0, which GL's delete
    // calls ignore.
    if (!impl->buildShaders(error)) return nullptr;
    impl->buildSharedObjects();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &impl->maxTextureSize);
    glGetIntegerv(GL_MAX_SAMPLES, &impl->maxSamples);
    impl->software = softwareRendererNamed(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

MeshHandle GlRenderer::createMesh(const Mesh& mesh) {
    // A refused mesh takes no id and gets the empty handle.
    if (auto problem = mesh.problem(); !problem.empty()) {
        Log::error(format("Renderer: a mesh of {} vertices was refused: {}", mesh.vertices.size(), problem));
        return {};
    }
    GpuMesh gpu;
    gpu.indexCount = GLsizei(mesh.indices.size());
    gpu.bounds = mesh.bounds();
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    // Bound before the index buffer, because the vertex array records that binding; drawItem()
    // then has only the vertex array to bind.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)), mesh.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
    // Unbound so that a later index buffer binding cannot replace the one recorded in this vertex
    // array.
    glBindVertexArray(0);
    MeshHandle handle{impl_->nextId++};
    impl_->meshes[handle.id] = gpu;
    return handle;
}

void GlRenderer::destroyMesh(MeshHandle mesh) {
    auto found = impl_->meshes.find(mesh.id);
    // An unknown handle is ignored, so destroying a mesh twice does nothing the second time.
    if (found == impl_->meshes.end()) return;
    // The GL names go first, while the entry that holds them still exists.
    Impl::release(found->second);
    impl_->meshes.erase(found);
}

bool GlRenderer::Impl::fitsTexture(const Image& image) const {
    if (image.empty()) {
        Log::error("Renderer: an empty picture cannot become a texture");
        return false;
    }
    // Each side is held to the limit on its own: with 2048, a picture of 4096x16 is refused
    // although it has fewer pixels than 2048x2048.
    if (image.width() > maxTextureSize || image.height() > maxTextureSize) {
        Log::error(format("Renderer: a picture of {}x{} is larger than the {} pixels a texture may have here",
                          image.width(), image.height(), maxTextureSize));
        return false;
    }
    return true;
}

TextureHandle GlRenderer::createTexture(const Image& image, TextureFilter filter) {
    if (!impl_->fitsTexture(image)) return {};
    GpuTexture texture;
    texture.filter = filter;
    glGenTextures(1, &texture.id);
    texture.width = image.width();
    texture.height = image.height();
    uploadPicture(texture, image);
    TextureHandle handle{impl_->nextId++};
    impl_->textures[handle.id] = texture;
    return handle;
}

void GlRenderer::updateTexture(TextureHandle handle, const Image& image) {
    auto found = impl_->textures.find(handle.id);
    // When the picture is refused, the texture keeps its former picture and size.
    if (found == impl_->textures.end() || !impl_->fitsTexture(image)) return;
    found->second.width = image.width();
    found->second.height = image.height();
    uploadPicture(found->second, image);
}

void GlRenderer::destroyTexture(TextureHandle handle) {
    auto found = impl_->textures.find(handle.id);
    if (found == impl_->textures.end()) return;
    glDeleteTextures(1, &found->second.id);
    impl_->textures.erase(found);
}

void GlRenderer::beginFrame(int width, int height) {
    // Kept to at least 1 because the overlay shader divides by the frame's size, and a window can
    // report 0x0.
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
    impl_->viewWidth = impl_->width;
    impl_->viewHeight = impl_->height;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    impl_->frame = {};
    // glClear() obeys the scissor test and the depth mask, so both are opened first; a rectangle
    // left from earlier would keep old pixels around it.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, impl_->width, impl_->height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::drawWorld(const std::vector<Camera>& cameras, const RenderWorld& world) {
    std::vector<const Camera*> ordered;
    for (const auto& c : cameras)
        ordered.push_back(&c);
    // Stable, so cameras of equal depth draw in the order they were given. Pointers are sorted,
    // which leaves the caller's list as it is.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    const bool offscreen = !ordered.empty() && impl_->beginSceneTarget();
    for (const Camera* camera : ordered)
        impl_->drawCamera(*camera, world);
    // The last camera leaves the scissor test on and blits obey it; without this only that
    // camera's rectangle would reach the frame.
    glDisable(GL_SCISSOR_TEST);
    if (offscreen) impl_->sceneTarget.present(impl_->width, impl_->height);
    impl_->viewWidth = impl_->width;
    impl_->viewHeight = impl_->height;
    glViewport(0, 0, impl_->width, impl_->height);
}

// The 3D view goes into the scene target when the quality asks for a smaller view or for
// multisampling; otherwise straight into the frame.
bool GlRenderer::Impl::beginSceneTarget() {
    const RenderQuality& quality = RenderQuality::current();
    const float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
    const int samples = std::clamp(quality.multisamples, 0, maxSamples);
    // Set to the full frame first, so that both returns of false leave drawCamera() measuring in
    // frame pixels.
    viewWidth = width;
    viewHeight = height;
    if (scale >= 0.999f && samples == 0) {
        // Gives the target's memory back once the quality no longer asks for one.
        if (sceneTarget.fbo) sceneTarget.release();
        return false;
    }
    // A 1280x720 frame at scale 0.75 is drawn at 960x540; a tiny frame keeps at least one pixel
    // each way.
    const int w = std::max(1, int(std::lround(float(width) * scale)));
    const int h = std::max(1, int(std::lround(float(height) * scale)));
    if (!sceneTarget.fit(w, h, samples)) {
        if (!reportedTargetFailure)
            Log::error(format("Renderer: no {}x{} view with {} samples here; the view is drawn at full size",
                              w, h, samples));
        reportedTargetFailure = true;
        // fit() has bound framebuffer 0 again, so the cameras draw straight into the frame.
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.fbo);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, w, h);
    // The target may still hold the last frame's picture, and cameras that clear only depth, or
    // nothing, need black here as they get from beginFrame().
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    viewWidth = w;
    viewHeight = h;
    return true;
}

std::vector<GlRenderer::Impl::Visible>
GlRenderer::Impl::cull(const Camera& camera, const Mat4& viewProjection, const RenderWorld& world) {
    const Frustum frustum(viewProjection);
    const float seen = drawDistance(camera, world.lighting);
    const float decorationSeen = std::min(seen, RenderQuality::current().sceneryDistance);
    std::vector<Visible> visible;
    visible.reserve(world.items.size());
    for (const auto& item : world.items) {
        const GpuMesh* mesh = findMesh(item.mesh);
        // Not added to culledItems, which counts only what distance or view leaves out.
        if (!mesh) continue;
        const Bounds box = mesh->bounds.transformed(item.transform);
        // On each axis this is how far the camera lies outside the box, or 0 between its sides.
        // For a box from x 10 to 20, a camera at x 4 gives 6 and one at x 15 gives 0.
        const Vec3 outside =
            glm::max(glm::max(box.min() - camera.position, camera.position - box.max()), Vec3(0));
        const float distance = glm::length(outside);
        if (distance > (item.decoration ? decorationSeen : seen) || !frustum.intersects(box)) {
            ++frame.culledItems;
            continue;
        }
        MeshHandle drawn = item.mesh;
        // The distant mesh takes over only past distantFrom, and the item keeps its own mesh when
        // the distant one cannot be found. The culling above has used the item's own bounds in
        // both cases.
        if (item.distantMesh && distance > item.distantFrom)
            if (const GpuMesh* distant = findMesh(item.distantMesh)) mesh = distant, drawn = item.distantMesh;
        visible.push_back({&item, mesh, drawn, distance});
    }
    return visible;
}

void GlRenderer::Impl::drawCamera(const Camera& camera, const RenderWorld& world) {
    const Viewport& v = camera.viewport;
    // Edges are rounded, not cut, so that viewports which share an edge leave no gap.
    const auto fw = float(viewWidth), fh = float(viewHeight);
    // In a view 101 pixels wide, two half-width viewports meet at 50.5, which rounds to 51 for
    // both: the left one is 51 wide and the right one 50.
    int x = int(std::lround(v.x * fw)), right = int(std::lround((v.x + v.width) * fw));
    int top = int(std::lround(v.y * fh)), bottom = int(std::lround((v.y + v.height) * fh));
    // GL counts y from the bottom: in a view 600 high, a viewport over the top half has bottom 300
    // and so y 300.
    int w = right - x, h = bottom - top, y = viewHeight - bottom;
    // This also keeps the division for the aspect ratio below from meeting a height of 0.
    if (w <= 0 || h <= 0) return;
    ++frame.cameras;
    glViewport(x, y, w, h);
    // glViewport() does not limit glClear(), the scissor rectangle does, so this camera's clear
    // stays out of the other viewports.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);

    const Mat4 viewProjection = camera.viewProjection(float(w) / float(h));
    clearViewport(camera);

    std::vector<Visible> solid, blended;
    for (const Visible& seen : cull(camera, viewProjection, world))
        (seen.item->material.transparent() ? blended : solid).push_back(seen);
    // Solid items nearest first, so that the depth test spares the shading of what they hide;
    // blended ones farthest first, so that each blends over what lies behind it.
    std::stable_sort(solid.begin(), solid.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    std::stable_sort(blended.begin(), blended.end(),
                     [](auto& a, auto& b) { return a.distance > b.distance; });

    // Also makes the mesh shader current and texture unit 0 active, and drawItem() depends on
    // both.
    setLighting(camera, viewProjection, world.lighting);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const auto& v : solid)
        drawItem(*v.item, *v.mesh);
    // The sky goes in after the solid world, only where nothing was drawn.
    if (camera.clear == Camera::Clear::Sky) drawSky(viewProjection, world.lighting);
    // drawSky() may have changed the program and the culling, so the mesh state is set again. The
    // uniforms from setLighting() stay with the program and need no repeat.
    meshShader->use();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the frame stays opaque: alpha 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended items are sorted by their boxes, which need not match the order of single triangles.
    // Without depth writes, one drawn earlier cannot cut away parts of one drawn later.
    glDepthMask(GL_FALSE);
    for (const auto& v : blended)
        drawItem(*v.item, *v.mesh);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// The sky itself is drawn after the solid world (see drawCamera); here only depth is cleared.
void GlRenderer::Impl::clearViewport(const Camera& camera) {
    // glClear() leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case Camera::Clear::Sky:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::Clear::SolidColor:
        glClearColor(camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case Camera::Clear::DepthOnly:
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    // Depth from earlier cameras stays too, so what they drew can hide this camera's items.
    case Camera::Clear::Nothing:
        break;
    }
}

void GlRenderer::Impl::drawSky(const Mat4& viewProjection, const Lighting& l) {
    glEnable(GL_DEPTH_TEST);
    // The sky triangle lies at depth 1, the very value depth is cleared to; with GL_LESS it would
    // fail the test everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    skyShader->use();
    Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(su.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    Vec3 zenith = rgb(l.skyZenith), horizon = rgb(l.skyHorizon), ground = rgb(l.skyGround);
    // The sky shows the sun in its plain colour; sunIntensity scales only the light on meshes, in
    // setLighting(). The direction must not be zero, as normalising divides by its length.
    Vec3 sun = glm::normalize(l.sunDirection), sunColor = rgb(l.sunColor);
    glUniform3fv(su.zenith, 1, glm::value_ptr(zenith));
    glUniform3fv(su.horizon, 1, glm::value_ptr(horizon));
    glUniform3fv(su.ground, 1, glm::value_ptr(ground));
    glUniform3fv(su.sunDirection, 1, glm::value_ptr(sun));
    glUniform3fv(su.sunColor, 1, glm::value_ptr(sunColor));
    const Vec3 fog = rgb(l.fogColor);
    glUniform1i(su.fog, l.fog ? 1 : 0);
    glUniform3fv(su.fogColor, 1, glm::value_ptr(fog));
    glBindVertexArray(emptyVao);
    // No buffer is read: the shader turns vertex ids 0, 1 and 2 into (-1,-1), (3,-1) and (-1,3), a
    // triangle whose middle covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++frame.drawCalls;
    ++frame.triangles;
}

// Sends what stays the same for all of a camera's items, so it has to run once per camera before
// the first drawItem().
void GlRenderer::Impl::setLighting(const Camera& camera, const Mat4& viewProjection, const Lighting& l) {
    meshShader->use();
    glUniformMatrix4fv(mu.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    Vec3 sun = glm::normalize(l.sunDirection);
    Vec3 sunColor = rgb(l.sunColor) * l.sunIntensity;
    Vec3 sky = rgb(l.ambientSky), ground = rgb(l.ambientGround), fog = rgb(l.fogColor);
    glUniform3fv(mu.sunDirection, 1, glm::value_ptr(sun));
    glUniform3fv(mu.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(mu.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(mu.ambientGround, 1, glm::value_ptr(ground));
    glUniform1i(mu.fog, l.fog ? 1 : 0);
    glUniform3fv(mu.fogColor, 1, glm::value_ptr(fog));
    glUniform2f(mu.fogRange, l.fogStart, l.fogEnd);
    glUniform3fv(mu.cameraPosition, 1, glm::value_ptr(camera.position));
    glUniform1i(mu.texture, 0);
    // The sampler reads unit 0, so the unit is made active for the glBindTexture() in drawItem()
    // to land there.
    glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::Impl::drawItem(const DrawItem& item, const GpuMesh& mesh) {
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling:
    // stretching x by 2 scales a normal's x by 0.5. The fragment shader puts the length right.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.transform)));
    glUniformMatrix4fv(mu.model, 1, GL_FALSE, glm::value_ptr(item.transform));
    glUniformMatrix3fv(mu.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const Color& c = item.material.color;
    glUniform4f(mu.color, c.r, c.g, c.b, c.a);
    glUniform1i(mu.lit, item.material.lit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, textureId(item.material.texture));
    // Outward-wound triangles look clockwise through the left-handed projection; a mirroring
    // transform turns them round.
    glFrontFace(glm::determinant(glm::mat3(item.transform)) < 0 ? GL_CCW : GL_CW);
    glBindVertexArray(mesh.vao);
    // The null pointer is offset 0 in the index buffer recorded in the vertex array.
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    flushEvery(std::uint64_t(mesh.indexCount / 3));
    ++frame.drawCalls;
    ++frame.meshDrawCalls;
    frame.triangles += std::uint64_t(mesh.indexCount / 3);
    frame.meshTriangles += std::uint64_t(mesh.indexCount / 3);
}

void GlRenderer::Impl::flushEvery(std::uint64_t triangles) {
    // Measured on a level's view: 4000 triangles a part halves what the frame's binning keeps
    // (334 to 268 MB at the peak of a run) for a few per cent more frame time.
    constexpr std::uint64_t budget = 4000;
    if (!software) return;
    unflushedTriangles += triangles;
    // With meshes of 1500 triangles the third one brings the sum to 4500, which flushes and starts
    // again from 0.
    if (unflushedTriangles < budget) return;
    // Submits the work without waiting for it to finish, unlike waitForGpu().
    glFlush();
    unflushedTriangles = 0;
}

void GlRenderer::drawOverlay(const OverlayList& overlay) {
    if (overlay.empty()) return;
    auto& s = *impl_;
    glViewport(0, 0, s.width, s.height);
    // Overlay batches cover one another in list order, so the depth left by the world must not
    // take part.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    s.overlayShader->use();
    glUniform2f(s.overlayFrameSize, float(s.width), float(s.height));
    glUniform1i(s.overlayTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.overlayVbo);
    // All vertices and indices go up once; the batches below draw ranges of them.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(overlay.vertices().size() * sizeof(OverlayVertex)),
                 overlay.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(overlay.indices().size() * sizeof(std::uint32_t)),
                 overlay.indices().data(), GL_STREAM_DRAW);
    for (const auto& batch : overlay.batches()) {
        if (batch.clip.active()) {
            glEnable(GL_SCISSOR_TEST);
            // Clip rectangles count from the top, glScissor() from the bottom: in a frame 600
            // high, a clip at y 100 with height 50 starts at 600 - 150 = 450.
            glScissor(int(batch.clip.x), s.height - int(batch.clip.y + batch.clip.height),
                      int(batch.clip.width), int(batch.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, s.textureId(batch.texture));
        const auto found = s.textures.find(batch.texture.id);
        // Pixel uvs are divided by the size the texture has now, so 64 in a texture 256 wide
        // samples at 0.25. Looking it up at draw time keeps them right after updateTexture() has
        // changed the size.
        if (batch.pixelUv && found != s.textures.end())
            glUniform2f(s.overlayUvScale, 1.0f / float(found->second.width),
                        1.0f / float(found->second.height));
        else
            glUniform2f(s.overlayUvScale, 1, 1);
        // The last argument is an offset in bytes: a batch that starts at index 6 begins at byte
        // 24.
        glDrawElements(GL_TRIANGLES, GLsizei(batch.indexCount), GL_UNSIGNED_INT,
                       (void*)(std::uintptr_t(batch.firstIndex) * sizeof(std::uint32_t)));
        ++s.frame.drawCalls;
        ++s.frame.overlayDrawCalls;
        s.frame.triangles += batch.indexCount / 3;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Only publishes the counters; it makes no GL call and does not put the frame on screen.
FrameStats GlRenderer::endFrame() {
    impl_->last = impl_->frame;
    return impl_->last;
}

const FrameStats& GlRenderer::lastFrameStats() const {
    return impl_->last;
}

std::optional<Image> GlRenderer::readPixels() {
    Image frame(impl_->width, impl_->height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads whichever framebuffer is bound, which is the frame itself once drawWorld() has
    // returned, and waits for the drawing it needs.
    glReadPixels(0, 0, impl_->width, impl_->height, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels().data());
    frame.flipRows(); // GL's rows run bottom-up
    return frame;
}

std::vector<DrawItem> GlRenderer::visibleItems(const Camera& camera, const RenderWorld& world, float aspect) {
    // cull() adds to the frame's counters, so they are put back afterwards and a query leaves the
    // statistics as they were.
    const FrameStats kept = impl_->frame;
    std::vector<DrawItem> items;
    for (const auto& seen : impl_->cull(camera, camera.viewProjection(aspect), world)) {
        DrawItem item = *seen.item;
        item.mesh = seen.drawn;
        // The mesh already holds the choice made by distance; clearing this keeps the returned
        // item from being switched again.
        item.distantMesh = {};
        items.push_back(item);
    }
    impl_->frame = kept;
    return items;
}

std::optional<Mesh> GlRenderer::readMesh(MeshHandle handle) {
    auto found = impl_->meshes.find(handle.id);
    // OpenGL ES 3.0 has no glGetBufferSubData(), so reading back works on desktop GL only.
    if (found == impl_->meshes.end() || impl_->api != GraphicsApi::OpenGL33) return std::nullopt;
    const GpuMesh& gpu = found->second;
    Mesh mesh;
    GLint vertexBytes = 0;
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &vertexBytes);
    // The vertex count is not kept with the mesh, so it is worked out from the buffer's size in
    // bytes.
    mesh.vertices.resize(std::size_t(vertexBytes) / sizeof(Vertex));
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)),
                       mesh.vertices.data());
    mesh.indices.resize(std::size_t(gpu.indexCount));
    // Read through the copy target, because binding to GL_ELEMENT_ARRAY_BUFFER would touch vertex
    // array state.
    glBindBuffer(GL_COPY_READ_BUFFER, gpu.ibo);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)),
                       mesh.indices.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return mesh;
}

bool GlRenderer::software() const {
    return impl_->software;
}

void GlRenderer::waitForGpu() {
    glFinish();
}

std::size_t GlRenderer::meshCount() const {
    return impl_->meshes.size();
}
// The white texture is not in the map and so is not counted.
std::size_t GlRenderer::textureCount() const {
    return impl_->textures.size();
}

} // namespace rd
