#pragma once

namespace rd {

// The graphics interface the renderer draws with, and so the one a window's context must speak.
// Both run the same shaders.
enum class GraphicsApi { OpenGL33, OpenGLES30 };

} // namespace rd
