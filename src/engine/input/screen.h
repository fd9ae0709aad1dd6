// The screen the game draws on: size, density, the safe area clear of notches and rounded corners,
// and whether the device may dim it. The platform layer sets it (tests too); game code reads it.
// Global on purpose, like the device it describes; Reset() restores the defaults.
#pragma once

#include "engine/input/rect.h"

namespace Engine {

class Screen {
public:
    Screen() = delete;

    // Sleep time-out values besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    // A portrait phone until the platform says otherwise.
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;
    static constexpr float kDefaultDpi = 96.0f;

    static int Width();
    static int Height();
    static float Dpi();
    // In pixels from the bottom left.
    static Rect SafeArea();
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    // A new size also makes the whole screen the safe area. Sizes below 1 are errors.
    static void Set(int width, int height, float dpi);
    static void SetSafeArea(Rect area);
    static void Reset();
};

}  // namespace Engine
