// The power-up popup as laid out: the gains of the next level, one row per stat, what the power-up
// resets, and under them either the confirm key or the distance still to cover.
#pragma once

#include "engine/scene/template.h"

namespace Content::Interface {
class Style;
}

namespace Content {

class PowerUpPopupLayout {
public:
    PowerUpPopupLayout() = delete;

    static Engine::Template PopupTemplate(const Interface::Style& ui);
};

}  // namespace Content
