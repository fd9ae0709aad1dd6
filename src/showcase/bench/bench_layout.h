// Where the benchmark scene's boxes stand, how big and what colour they are: worked out from the
// scene's generator alone, without GL, so a test can check the layout a run will draw.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/color.h"

namespace Engine {

class BenchLcg;

struct BenchBox {
    // The centre: the box stands on the ground, so y is half its height.
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    Color color;
};

// Hue, saturation and value (each 0 to 1; the hue wraps) to an opaque colour.
Color ColorFromHsv(float hue, float saturation, float value);

// One box from the next eight draws of lcg, in the order sx, sy, sz, x, z, hue, saturation, value.
BenchBox NextBenchBox(BenchLcg& lcg);

// count boxes from a generator seeded with BenchLcg::kDefaultSeed.
std::vector<BenchBox> BenchLayout(int count);

}  // namespace Engine
