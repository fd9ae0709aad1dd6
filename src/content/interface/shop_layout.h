// The shop as laid out: two tabs under the title, the four packs of rolling stock as cards with their
// picture, what they can hold, their price and the buy key, and the gem page with the video reward
// and the three gem packs.
#pragma once

#include "engine/scene/template.h"

namespace Content::Interface {
class Style;
}

namespace Content {

class ShopLayout {
public:
    ShopLayout() = delete;

    static Engine::Template PopupTemplate(const Interface::Style& ui);
};

}  // namespace Content
