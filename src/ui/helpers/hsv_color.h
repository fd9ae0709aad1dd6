// The colour transitions' hue, saturation and value: the engine's, under the names the interface
// helpers use.
#pragma once

#include "engine/core/hsv_color.h"

namespace Utils {

using Engine::HsvColor;
using Engine::HsvToRgb;
using Engine::LerpHsv;
using Engine::RgbToHsv;

}  // namespace Utils
