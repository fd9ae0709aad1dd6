// Places children in one row (horizontal) or one column (vertical), each at its own size, with
// spacing between them; the block is aligned inside the padding by the child alignment.
#pragma once

#include "engine/ui/layout_group.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }

    void ApplyLayout() override;
    // The size the children and padding need along the group's axis and across it.
    glm::vec2 PreferredSize() const;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    float _spacing = 0.0f;
    bool _vertical;
};

}  // namespace Engine::UI
