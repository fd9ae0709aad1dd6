// The stat explanation popup as laid out: the stat's icon beside its explanation, and a key that
// closes it.
#pragma once

#include "engine/scene/template.h"

namespace Content::Interface {
class Style;
}

namespace Content {

class StatInfoPopupLayout {
public:
    StatInfoPopupLayout() = delete;

    static Engine::Template PopupTemplate(const Interface::Style& ui);
};

}  // namespace Content
