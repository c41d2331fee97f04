#pragma once
// OpenGL 3.3 core entry points. Debian's libGL (glvnd) exports every core
// function, so the prototypes are linked directly, without a loader.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <string>

namespace croc::app::window::gl {

// A byte offset into the bound buffer, as the attribute calls take it.
inline const void* offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);  // NOLINT: the GL API's convention
}

// Compiles and links a program from GLSL 330 core sources; throws std::runtime_error with the log.
GLuint program(const char* vertexSource, const char* fragmentSource, const std::string& what);

}  // namespace croc::app::window::gl
