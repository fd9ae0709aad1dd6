// The icons of the heads-up display's buttons and of the popups' small marks, each drawn in a
// 100 x 100 design space.
#pragma once

#include "content/art/raster_canvas.h"

namespace Content {

class HudIcons {
public:
    static void Shop(RasterCanvas& canvas);        // a shopping cart
    static void Warehouse(RasterCanvas& canvas);   // a depot with a roller door
    static void Train(RasterCanvas& canvas);       // the locomotive, from the side
    static void Options(RasterCanvas& canvas);     // a gear
    static void Close(RasterCanvas& canvas);       // a white cross on red
    static void Video(RasterCanvas& canvas);       // a play sign on a strip of film
    static void Info(RasterCanvas& canvas);        // a white "i" on blue
    static void Lock(RasterCanvas& canvas);        // a padlock
    static void Check(RasterCanvas& canvas);       // a white tick on green
    static void Repair(RasterCanvas& canvas);      // a wrench
    static void LevelUp(RasterCanvas& canvas);     // a green arrow up
    static void Distance(RasterCanvas& canvas);    // a map pin
    static void Sound(RasterCanvas& canvas);       // a loudspeaker with waves
    static void Music(RasterCanvas& canvas);       // two joined notes
    static void RepairCrew(RasterCanvas& canvas);  // a worker's hard hat and a wrench
    static void CargoCrew(RasterCanvas& canvas);   // a crate marked "x2"
    static void Navigator(RasterCanvas& canvas);   // a compass
};

}  // namespace Content
