/*
 * Builds the boxes by drawing from one generator in a fixed order, so the same seed and count give
 * the same layout. A longer layout begins with the same boxes as a shorter one.
 */
#include "showcase/bench/bench_layout.h"

#include <cmath>

#include "engine/core/hsv_color.h"
#include "showcase/bench/bench_lcg.h"

namespace Engine {

namespace {

// The boxes spread over a 100 x 100 square around the origin.
constexpr double kHalfSpread = 50.0;

float Draw(BenchLcg& lcg, double base, double range) {
    return static_cast<float>(base + range * lcg.Next());
}

}  // namespace

Color ColorFromHsv(float hue, float saturation, float value) {
    return HsvToRgb({hue, saturation, value});
}

BenchBox NextBenchBox(BenchLcg& lcg) {
    BenchBox box;
    // One draw per statement fixes the order; as arguments of one constructor call they could be
    // evaluated in another. A draw of 0.5 gives a width of 0.8 + 2.7 * 0.5 = 2.15.
    box.scale.x = Draw(lcg, 0.8, 2.7);
    box.scale.y = Draw(lcg, 0.6, 5.4);
    box.scale.z = Draw(lcg, 0.8, 2.7);
    const float x = Draw(lcg, -kHalfSpread, 2.0 * kHalfSpread);
    const float z = Draw(lcg, -kHalfSpread, 2.0 * kHalfSpread);
    box.position = glm::vec3(x, box.scale.y * 0.5f, z);
    const float hue = Draw(lcg, 0.0, 1.0);
    const float saturation = Draw(lcg, 0.45, 0.35);
    const float value = Draw(lcg, 0.6, 0.35);
    box.color = ColorFromHsv(hue, saturation, value);
    return box;
}

std::vector<BenchBox> BenchLayout(int count) {
    BenchLcg lcg;
    std::vector<BenchBox> boxes;
    // A negative count must not reach the cast, where it would become a huge size.
    boxes.reserve(count > 0 ? static_cast<std::size_t>(count) : 0);
    for (int i = 0; i < count; ++i) {
        boxes.push_back(NextBenchBox(lcg));
    }
    return boxes;
}

}  // namespace Engine
