// An invisible touch target: a graphic that draws nothing but catches the pointer, for tapping
// beside a popup or over an area without an image of its own.
#pragma once

#include "engine/ui/graphic.h"

namespace Utils {

class SimpleGraphic : public Engine::UI::Graphic {
public:
    // Made the way Reset leaves it.
    SimpleGraphic() { Reset(); }

    // Fully transparent, and receiving touches.
    void Reset();
};

}  // namespace Utils
