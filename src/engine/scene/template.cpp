// A template (prefab): a named factory that builds a fresh object hierarchy.
#include "engine/scene/template.h"

#include <stdexcept>

namespace Engine {

Template::Template(std::string name, Factory factory) {
    if (!factory) {
        throw std::invalid_argument("Template '" + name + "' has no factory");
    }
    _shared = std::make_shared<const Shared>(Shared{std::move(name), std::move(factory)});
}

const std::string& Template::Name() const {
    static const std::string kEmpty;
    return _shared ? _shared->name : kEmpty;
}

}  // namespace Engine
