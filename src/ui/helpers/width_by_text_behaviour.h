// Keeps a label's rectangle as wide as its text, so a badge or bubble behind it grows with it.
#pragma once

#include "engine/scene/component.h"

namespace Engine::UI {
class Text;
}

namespace Utils {

class WidthByTextBehaviour : public Engine::Component {
protected:
    // Takes the label on its own object.
    void Start() override;
    // The rectangle's width (anchors kept) becomes the drawn text's width plus 1, when the object has
    // a rectangle and a label.
    void Update() override;

private:
    Engine::UI::Text* _text = nullptr;
};

}  // namespace Utils
