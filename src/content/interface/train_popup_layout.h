// The train popup as laid out: the driver's level over two tabs, the three crew boost cards on the
// first, the table of stats with their upgrade keys and prices and the power-up key on the second.
#pragma once

#include "engine/scene/template.h"

namespace Content::Interface {
class Style;
}

namespace Content {

class TrainPopupLayout {
public:
    TrainPopupLayout() = delete;

    static Engine::Template PopupTemplate(const Interface::Style& ui);
};

}  // namespace Content
