// The icons of the heads-up display's buttons and of the popups' small marks, each drawn in a
// 100 x 100 design space.
#pragma once

#include "content/canvas.h"

namespace Content {

class HudIcons {
public:
    static void Shop(Canvas& canvas);        // a shopping cart
    static void Warehouse(Canvas& canvas);   // a depot with a roller door
    static void Train(Canvas& canvas);       // the locomotive, from the side
    static void Options(Canvas& canvas);     // a gear
    static void Close(Canvas& canvas);       // a white cross on red
    static void Video(Canvas& canvas);       // a play sign on a strip of film
    static void Info(Canvas& canvas);        // a white "i" on blue
    static void Lock(Canvas& canvas);        // a padlock
    static void Check(Canvas& canvas);       // a white tick on green
    static void Repair(Canvas& canvas);      // a wrench
    static void LevelUp(Canvas& canvas);     // a green arrow up
    static void Distance(Canvas& canvas);    // a map pin
    static void Sound(Canvas& canvas);       // a loudspeaker with waves
    static void Music(Canvas& canvas);       // two joined notes
    static void RepairCrew(Canvas& canvas);  // a worker's hard hat and a wrench
    static void CargoCrew(Canvas& canvas);   // a crate marked "x2"
    static void Navigator(Canvas& canvas);   // a compass
};

}  // namespace Content
