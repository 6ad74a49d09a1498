#pragma once

// The browser's GL is WebGL 2, which is OpenGL ES 3.0: its headers stand in for the desktop's
// GL loader, and the loader's two questions about the context have fixed answers.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() {
    return false;
}

inline int epoxy_gl_version() {
    return 30;
}

// ES 3.0 cannot read a buffer back; the renderer asks for that on desktop GL only.
inline void glGetBufferSubData(GLenum, GLintptr, GLsizeiptr, void*) {}
