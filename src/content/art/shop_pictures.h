// The shop's pictures and the reward's sparkle: the four packs of rolling stock, the three gem
// packs, and the glow, rays and sparkle a new vehicle arrives with. Each drawn in a 100 x 100 design
// space, y down.
#pragma once

#include "content/art/raster_canvas.h"

namespace Content {

class ShopPictures {
public:
    static void WagonCrate(RasterCanvas& canvas);            // a wooden crate, stencilled with a wagon
    static void PremiumWagonCrate(RasterCanvas& canvas);     // the same crate in gold, with a gem
    static void LocomotiveContainer(RasterCanvas& canvas);   // a blue freight container with a locomotive
    static void PremiumLocomotiveContainer(RasterCanvas& canvas);  // the container in gold, with a gem
    // gems: 1 a few gems, 2 a heap, 3 a chest full.
    static void GemPack(RasterCanvas& canvas, int size);
    static void Sparkle(RasterCanvas& canvas);  // a white four-pointed glint
    static void Rays(RasterCanvas& canvas);     // white rays round a centre, fading outwards
    static void Glow(RasterCanvas& canvas);     // a soft white disc, brightest in the middle
    // A white rounded card, 64 pixels square, to be nine-sliced and tinted (a rarity's frame).
    static void CardWhite(RasterCanvas& canvas);
};

}  // namespace Content
