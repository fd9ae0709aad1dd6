// Children side by side, left to right in sibling order.
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace Engine::UI {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace Engine::UI
