// The interface's building blocks: panels, buttons, tabs, progress bars and marks. They are drawn
// in pixels (one design unit is one pixel) and most are nine-sliced: their borders keep their size
// while the middle stretches, so one small sprite makes a panel of any size.
#pragma once

#include "content/art/raster_canvas.h"

namespace Content {

class UiPieces {
public:
    enum class ButtonStyle { Primary, Confirm, Disabled };

    // Each expects the canvas size it is listed with in the main atlas.
    static void Panel(RasterCanvas& canvas);  // 96 x 96: a cream card with a brown rim
    // 64 x 64: the see-through strip behind the display's readouts
    static void PanelDark(RasterCanvas& canvas);
    static void Button(RasterCanvas& canvas, ButtonStyle style);  // 96 x 64: a raised, rounded key
    static void Tab(RasterCanvas& canvas, bool active);           // 96 x 64: round on top, open below
    static void ProgressBack(RasterCanvas& canvas);               // 48 x 24: the sunken track of a bar
    static void ProgressFill(RasterCanvas& canvas);               // 48 x 24: the green fill of a bar
    static void AttentionMark(RasterCanvas& canvas);              // 48 x 48: a red "!" badge
    static void RoundButton(RasterCanvas& canvas);  // 96 x 96: the round face behind the display's icons
    static void White(RasterCanvas& canvas);        // 8 x 8: plain white, to tint
};

}  // namespace Content
