/*
 * Turns a vertex and a fragment source into a linked program: each stage is compiled by itself,
 * both are attached and linked, and a failing step sends the driver's log to the Logger under the
 * caller's name. Zero means failure at both levels, and what was created up to that point is
 * deleted before it is returned.
 */
#include "engine/render/gl_program.h"

#include <GLES3/gl3.h>

#include "engine/core/logger.h"

namespace Engine {

namespace {

GLuint Compile(GLenum kind, const std::string& source, const std::string& name) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        Logger::Write(LogType::Error, "Shader '" + name + "' does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

uint32_t BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        const std::string& name) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, name);
    // Compiled even when the vertex stage failed, so that one attempt logs the errors of both.
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    if (vertex == 0 || fragment == 0) {
        // One of the two may be 0 here, which glDeleteShader ignores.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program, so neither
    // outcome of the link leaves shaders to free.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof(log), nullptr, log);
        Logger::Write(LogType::Error, "Shader '" + name + "' does not link: " + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace Engine
