// Popup kinds by name, for callers that only have a type's name (a script, a debug menu). A kind is
// known once it has been registered here; every kind a popup parent sees, as an instance or as a
// template, registers itself.
//
// A name is looked up as a full type name first ("Game::Behaviour::UI::ShopPopup") and then as the
// bare class name ("ShopPopup"). When two kinds share a bare name the first registered keeps it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Corvane::PopupController {

class PopupTypeRegistry {
public:
    PopupTypeRegistry() = delete;

    static void Register(std::type_index type);
    template <typename T>
    static void Register() {
        Register(std::type_index(typeid(T)));
    }

    static std::optional<std::type_index> Find(std::string_view name);

private:
    static std::unordered_map<std::string, std::type_index>& FullNames();
    static std::unordered_map<std::string, std::type_index>& ShortNames();
};

}  // namespace Corvane::PopupController
