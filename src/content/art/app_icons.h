// The sprites that stand for the game itself: the fallback for a sprite that cannot be found, and
// the two icons of the game's notifications. Drawn in a 100 x 100 design space.
#pragma once

#include "content/art/raster_canvas.h"

namespace Content {

class AppIcons {
public:
    // A magenta and black checkerboard with a question mark: impossible to mistake for real art.
    static void Missing(RasterCanvas& canvas);
    // The status-bar icon: a white locomotive on nothing, as notification bars expect.
    static void NotificationSmall(RasterCanvas& canvas);
    // The picture beside the notification's text: the train under a blue sky.
    static void NotificationLarge(RasterCanvas& canvas);
};

}  // namespace Content
