// The icons of the train's stats, each drawn in a 100 x 100 design space.
#pragma once

#include "content/canvas.h"

namespace Content {

class StatIcons {
public:
    static void Power(Canvas& canvas);       // a lightning bolt
    static void Speed(Canvas& canvas);       // a speedometer with its needle high
    static void Durability(Canvas& canvas);  // a blue shield
    static void Wear(Canvas& canvas);        // a rusty, cracked nut with a red "down" mark
    static void Cargo(Canvas& canvas);       // a wagon heaped with cargo
};

}  // namespace Content
