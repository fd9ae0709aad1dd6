// Assets by path, registered by the content code.
#include "engine/scene/resources.h"

#include <stdexcept>

#include "engine/scene/runtime.h"

namespace Engine {

// Keeps assets of mixed types in one map sorted by path. Add, Find and Under handle untyped
// std::any values, which the static templates of the class cast to the wanted type.
Resources::~Resources() = default;

Resources& Resources::Self() {
    return Runtime::Current().Assets();
}

void Resources::Add(std::string path, std::any asset) {
    if (path.empty()) {
        throw std::invalid_argument("Resources::Register: empty path");
    }
    if (_assets.contains(path)) {
        throw std::invalid_argument("Resources::Register: '" + path + "' is already registered");
    }
    _assets.emplace(std::move(path), std::move(asset));
}

std::any* Resources::Find(std::string_view path) {
    auto it = _assets.find(path);
    return it != _assets.end() ? &it->second : nullptr;
}

std::vector<std::any*> Resources::Under(std::string_view folder) {
    // "Trains/" is treated as "Trains", and "/" becomes the empty folder.
    while (!folder.empty() && folder.back() == '/') {
        folder.remove_suffix(1);
    }
    std::vector<std::any*> found;
    for (auto it = _assets.lower_bound(folder); it != _assets.end(); ++it) {
        const std::string& path = it->first;
        // Paths with a common prefix are neighbours in the sorted map, so the first mismatch ends
        // the walk.
        if (path.compare(0, folder.size(), folder) != 0) {
            break;
        }
        // "Trains" takes "Trains/Loco" but skips "Trains-Old", which sorts before it since '-'
        // precedes '/'.
        const bool inside = folder.empty() || path.size() == folder.size() || path[folder.size()] == '/';
        if (inside) {
            found.push_back(&it->second);
        }
    }
    return found;
}

}  // namespace Engine
