#include "showcase/bench/bench_orbit.h"

#include <cmath>

#include "engine/scene/transform.h"

namespace Engine {

glm::vec3 BenchOrbit::PositionAt(int frame) {
    // In double: after thousands of frames a float angle would drift from the sequence.
    const double a = kStartAngle + kStepPerFrame * frame;
    return glm::vec3(static_cast<float>(kRadius * std::cos(a)), kHeight,
                     static_cast<float>(kRadius * std::sin(a)));
}

void BenchOrbit::PlaceAtFrame(int frame) {
    GetTransform()->SetPosition(PositionAt(frame));
    GetTransform()->LookAt(kTarget);
}

void BenchOrbit::Awake() {
    PlaceAtFrame(0);
}

void BenchOrbit::Update() {
    PlaceAtFrame(_frame);
    ++_frame;
}

}  // namespace Engine
