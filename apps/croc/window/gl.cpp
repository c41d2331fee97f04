/*
 * Builds shader programs from source and turns any compile or link failure into an exception that
 * carries the driver's log. It needs a current OpenGL context, and the caller owns the program it
 * gets back.
 */
#include "apps/croc/window/gl.hpp"

#include <stdexcept>
#include <vector>

namespace croc::app::window::gl {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero. At least one zeroed char is kept, so an empty
    // log still reads as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint compile(GLenum kind, const char* source, const std::string& what) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        throw std::runtime_error(what + ": shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GLuint program(const char* vertexSource, const char* fragmentSource, const std::string& what) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, what);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion, so it lives on until the program goes
    // and needs no handle of its own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::string log = infoLog(p, true);
        glDeleteProgram(p);
        throw std::runtime_error(what + ": program does not link: " + log);
    }
    return p;
}

}  // namespace croc::app::window::gl
