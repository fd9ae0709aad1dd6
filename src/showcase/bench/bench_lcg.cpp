#include "showcase/bench/bench_lcg.h"

namespace Engine {

uint32_t BenchLcg::NextState() {
    // Unsigned 32-bit arithmetic wraps, which is the mod 2^32.
    _state = _state * 1664525u + 1013904223u;
    return _state;
}

double BenchLcg::Next() {
    return static_cast<double>(NextState()) / 4294967296.0;
}

}  // namespace Engine
