/*
 * Builds a shader program from two source texts. Each stage is compiled on its own, both are
 * linked, and a failure at either step becomes an exception carrying the driver's log. An OpenGL
 * context must be current for construction and destruction alike.
 */
#include "frontend/gl_program.h"

#include <stdexcept>
#include <string>

namespace sk {

namespace {

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("a shader did not compile: ") + log);
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // The stages are still attached, so OpenGL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // A destructor does not run for an object whose constructor throws, so the program is
        // deleted here.
        glDeleteProgram(id_);
        throw std::runtime_error(std::string("a shader program did not link: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

}  // namespace sk
