// Children stacked top to bottom in sibling order.
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace Engine::UI {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Engine::UI
