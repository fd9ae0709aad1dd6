// Moves the benchmark camera round the scene by a fixed angle a frame (not by time), so that every
// run, fast or slow, draws the same sequence of pictures.
#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace Engine {

class BenchOrbit final : public Component {
public:
    static constexpr double kStartAngle = 0.4;
    static constexpr double kStepPerFrame = 0.002;
    static constexpr float kRadius = 42.0f;
    static constexpr float kHeight = 12.0f;
    static constexpr glm::vec3 kTarget{0.0f, 1.5f, 0.0f};

    // Where the camera is on frame `frame` (0: the first frame drawn).
    static glm::vec3 PositionAt(int frame);

    // Frames placed so far.
    int Frame() const { return _frame; }

    // Puts the transform where that frame has it, looking at the target.
    void PlaceAtFrame(int frame);

protected:
    void Awake() override;
    void Update() override;

private:
    int _frame = 0;
};

}  // namespace Engine
