/*
 * Keeps a shader's sources, declared properties and blend state as plain data and makes no GL
 * calls. The constructor rejects repeated property names, which lets lookup stop at the first
 * match.
 */
#include "engine/render/shader.h"

#include <atomic>
#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

uint64_t NextShaderId() {
    // Starts at 1, so 0 is not handed out at first; atomic, so shaders made on different threads
    // get different ids.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1);
}

}  // namespace

Shader::Shader(std::string name, std::vector<ShaderProperty> properties, std::string vertexSource,
               std::string fragmentSource, ShaderRenderState state)
    : _name(std::move(name)),
      _id(NextShaderId()),
      _properties(std::move(properties)),
      _vertexSource(std::move(vertexSource)),
      _fragmentSource(std::move(fragmentSource)),
      _state(state) {
    for (std::size_t i = 0; i < _properties.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (_properties[i].name == _properties[j].name) {
                // The message reads the member _name because the parameter was moved from.
                throw std::invalid_argument("Shader '" + _name + "' declares '" + _properties[i].name +
                                            "' twice");
            }
        }
    }
}

std::string Shader::WithDefine(const std::string& source, std::string_view name) {
    const std::string line = "#define " + std::string(name) + "\n";
    const std::size_t end = source.find('\n');
    if (end == std::string::npos) {
        // Without a line break of its own, the source needs one added, or the define would join
        // the first line.
        return source + "\n" + line;
    }
    std::string out = source;
    // For "A\nB" the break is at 1, so the define goes in at 2, between A and B.
    out.insert(end + 1, line);
    return out;
}

int Shader::FindProperty(std::string_view name) const {
    for (std::size_t i = 0; i < _properties.size(); ++i) {
        if (_properties[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Engine
