// What the train asks of the game canvas: hide the 3D world while a full-screen popup covers it (a
// stand-by camera draws a plain background meanwhile), and show it again.
#pragma once

namespace AI::Trains {

class IWorldSwitch {
public:
    virtual ~IWorldSwitch() = default;
    virtual void SwitchWorld(bool show) = 0;
};

}  // namespace AI::Trains
