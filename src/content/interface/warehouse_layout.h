// The warehouse popup as laid out: the slot tab strip with its arrow keys, the equipped item's card
// with the income panel under it, and the scrolling list of stored cards.
#pragma once

#include "engine/scene/template.h"

namespace Content::Interface {
class Style;
}

namespace Content {

class WarehouseLayout {
public:
    WarehouseLayout() = delete;

    static Engine::Template PopupTemplate(const Interface::Style& ui);
};

}  // namespace Content
