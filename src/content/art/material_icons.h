// The icons of the five cargo materials and of gems, each drawn in a 100 x 100 design space.
#pragma once

#include "content/art/raster_canvas.h"

namespace Content {

class MaterialIcons {
public:
    static void Wood(RasterCanvas& canvas);      // a pile of three logs, seen end on
    static void Coal(RasterCanvas& canvas);      // a heap of black, faceted lumps
    static void Steel(RasterCanvas& canvas);     // a stack of three blue-grey ingots
    static void CrudeOil(RasterCanvas& canvas);  // a glossy black drop
    static void Goods(RasterCanvas& canvas);     // a taped cardboard box
    static void Gem(RasterCanvas& canvas);       // a cut pink gem
};

}  // namespace Content
