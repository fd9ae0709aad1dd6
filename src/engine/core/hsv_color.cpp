/*
 * Converts colours between RGB and hue, saturation and value by splitting the colour wheel into
 * six sectors. RgbToHsv picks the sector from the largest channel, and HsvToRgb rebuilds the
 * channels from it, up to rounding. LerpHsv blends two colours between those steps.
 */
#include "engine/core/hsv_color.h"

#include <algorithm>
#include <cmath>

namespace Engine {

HsvColor RgbToHsv(Color color) {
    const float max = std::max({color.r, color.g, color.b});
    const float min = std::min({color.r, color.g, color.b});
    const float delta = max - min;
    HsvColor hsv;
    hsv.v = max;
    // Returning here also keeps the divisions below away from zero.
    if (delta <= 0.0f || max <= 0.0f) {
        return hsv;
    }
    hsv.s = delta / max;
    float sector = 0.0f;
    if (max == color.r) {
        sector = (color.g - color.b) / delta;
        // Hues between magenta and red come out negative: (1, 0, 1) gives -1, which becomes 5 and
        // a hue of 5/6.
        if (sector < 0.0f) {
            sector += 6.0f;
        }
    } else if (max == color.g) {
        sector = 2.0f + (color.b - color.r) / delta;
    } else {
        sector = 4.0f + (color.r - color.g) / delta;
    }
    hsv.h = sector / 6.0f;
    return hsv;
}

Color HsvToRgb(HsvColor hsv, float alpha) {
    if (hsv.s <= 0.0f) {
        return {hsv.v, hsv.v, hsv.v, alpha};
    }
    const float hue = hsv.h - std::floor(hsv.h);
    const float sector = hue * 6.0f;
    // A tiny negative hue can round to exactly 1 above and give sector 6; the % 6 brings it back
    // to red.
    const int whole = static_cast<int>(std::floor(sector)) % 6;
    const float within = sector - std::floor(sector);
    const float p = hsv.v * (1.0f - hsv.s);
    const float q = hsv.v * (1.0f - hsv.s * within);
    const float t = hsv.v * (1.0f - hsv.s * (1.0f - within));
    switch (whole) {
        case 0:
            return {hsv.v, t, p, alpha};
        case 1:
            return {q, hsv.v, p, alpha};
        case 2:
            return {p, hsv.v, t, alpha};
        case 3:
            return {p, q, hsv.v, alpha};
        case 4:
            return {t, p, hsv.v, alpha};
        default:
            return {hsv.v, p, q, alpha};
    }
}

HsvColor LerpHsv(HsvColor from, HsvColor to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // From 0.9 to 0.1 the hue falls through 0.5 instead of crossing red.
    return {from.h + (to.h - from.h) * t, from.s + (to.s - from.s) * t, from.v + (to.v - from.v) * t};
}

}  // namespace Engine
