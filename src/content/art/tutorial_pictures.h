// The tutorial's pictures, one for each step of the loop: the train earns while the player is away;
// repair it when it breaks down; upgrade it; buy and equip rolling stock; boosts and the power-up.
// Each is drawn kWidth x kHeight, in pixels, with no text (the captions are the popup's labels).
#pragma once

#include <string>
#include <vector>

#include "content/art/raster_canvas.h"

namespace Content {

class TutorialPictures {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 300;
    static constexpr int kCount = 5;

    // Sprite ids "tutorial_1" .. "tutorial_5", in reading order.
    static std::string SpriteId(int index);
    // Throws std::out_of_range for an index outside 0 .. kCount - 1.
    static void Draw(RasterCanvas& canvas, int index);
};

}  // namespace Content
