/*
 * Keeps two maps from name to type, one keyed by full name and one by bare name, both filled by
 * Register and searched in that order by Find.
 */
#include "ui/popups/popup_type_registry.h"

#include "framework/type_name.h"

namespace Corvane::PopupController {

std::unordered_map<std::string, std::type_index>& PopupTypeRegistry::FullNames() {
    // Built on the first call, so registration also works during static initialisation.
    static std::unordered_map<std::string, std::type_index> names;
    return names;
}

std::unordered_map<std::string, std::type_index>& PopupTypeRegistry::ShortNames() {
    static std::unordered_map<std::string, std::type_index> names;
    return names;
}

void PopupTypeRegistry::Register(std::type_index type) {
    std::string full = Common::TypeName(type);
    const std::size_t separator = full.rfind("::");
    // For "Game::Behaviour::UI::ShopPopup" the last separator is at 19, so the bare name starts at
    // 21: "ShopPopup".
    std::string bare = separator == std::string::npos ? full : full.substr(separator + 2);
    FullNames().insert_or_assign(full, type);
    ShortNames().try_emplace(bare, type);
}

std::optional<std::type_index> PopupTypeRegistry::Find(std::string_view name) {
    const std::string key(name);
    if (auto it = FullNames().find(key); it != FullNames().end()) {
        return it->second;
    }
    if (auto it = ShortNames().find(key); it != ShortNames().end()) {
        return it->second;
    }
    return std::nullopt;
}

}  // namespace Corvane::PopupController
