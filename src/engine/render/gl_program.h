// Compiling and linking a GL ES shader program, with what went wrong in the log.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

// The linked program, or 0 when a stage does not compile or the program does not link (each failure
// is logged as an error naming the shader). Needs a current GL ES 3 context.
uint32_t BuildGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        const std::string& name);

}  // namespace Engine
