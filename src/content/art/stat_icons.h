// The icons of the train's stats, each drawn in a 100 x 100 design space.
#pragma once

#include "content/art/raster_canvas.h"

namespace Content {

class StatIcons {
public:
    static void Power(RasterCanvas& canvas);       // a lightning bolt
    static void Speed(RasterCanvas& canvas);       // a speedometer with its needle high
    static void Durability(RasterCanvas& canvas);  // a blue shield
    static void Wear(RasterCanvas& canvas);        // a rusty, cracked nut with a red "down" mark
    static void Cargo(RasterCanvas& canvas);       // a wagon heaped with cargo
};

}  // namespace Content
