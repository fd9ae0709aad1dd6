// A fast sine for the many oscillators of a music track: a table with linear interpolation, accurate
// to well below what 16-bit samples can hold.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Content {

class SineTable {
public:
    // sin(2 pi phase) for a phase in cycles (any value; only its fraction matters).
    static float Cycles(double phase) {
        const Table& table = Instance();
        const double scaled = Fraction(phase) * kSize;
        // A fraction that rounds up to a whole cycle lands on the last entry, never past it.
        const int index = std::min(static_cast<int>(scaled), kSize - 1);
        const float fraction = static_cast<float>(scaled - index);
        return table[index] + (table[index + 1] - table[index]) * fraction;
    }

    // phase - floor(phase), without the library call that std::floor costs on baseline x86-64.
    static double Fraction(double phase) {
        auto whole = static_cast<double>(static_cast<int64_t>(phase));
        if (whole > phase) {
            whole -= 1.0;
        }
        return phase - whole;
    }

private:
    static constexpr int kSize = 4096;
    using Table = std::array<float, kSize + 1>;

    static const Table& Instance() {
        static const Table table = [] {
            Table values{};
            for (int i = 0; i <= kSize; ++i) {
                values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
            }
            return values;
        }();
        return table;
    }
};

}  // namespace Content
