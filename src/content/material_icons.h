// The icons of the five cargo materials and of gems, each drawn in a 100 x 100 design space.
#pragma once

#include "content/canvas.h"

namespace Content {

class MaterialIcons {
public:
    static void Wood(Canvas& canvas);      // a pile of three logs, seen end on
    static void Coal(Canvas& canvas);      // a heap of black, faceted lumps
    static void Steel(Canvas& canvas);     // a stack of three blue-grey ingots
    static void CrudeOil(Canvas& canvas);  // a glossy black drop
    static void Goods(Canvas& canvas);     // a taped cardboard box
    static void Gem(Canvas& canvas);       // a cut pink gem
};

}  // namespace Content
