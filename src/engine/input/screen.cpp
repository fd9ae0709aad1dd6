// The screen the game draws on.
#include "engine/input/screen.h"

#include <stdexcept>

namespace Engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
    // Matches the default size, so the safe area covers the whole screen even before Set() is
    // first called.
    Rect safeArea{0.0f, 0.0f, static_cast<float>(Screen::kDefaultWidth),
                  static_cast<float>(Screen::kDefaultHeight)};
    int sleepTimeout = Screen::kSystemSetting;
};

// Main thread only.
ScreenState s_screen;

}  // namespace

int Screen::Width() {
    return s_screen.width;
}
int Screen::Height() {
    return s_screen.height;
}
float Screen::Dpi() {
    return s_screen.dpi;
}
Rect Screen::SafeArea() {
    return s_screen.safeArea;
}
int Screen::SleepTimeout() {
    return s_screen.sleepTimeout;
}
void Screen::SetSleepTimeout(int timeout) {
    s_screen.sleepTimeout = timeout;
}

void Screen::Set(int width, int height, float dpi) {
    // Tested before any field is written, so a refused size leaves the previous screen as it was.
    if (width < 1 || height < 1) {
        throw std::invalid_argument("Screen::Set: the screen needs a size of at least one pixel");
    }
    s_screen.width = width;
    s_screen.height = height;
    s_screen.dpi = dpi;
    s_screen.safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

// Stored as given, without clipping to the screen. Call it after Set(), which overwrites the safe
// area.
void Screen::SetSafeArea(Rect area) {
    s_screen.safeArea = area;
}

void Screen::Reset() {
    // Assigning a fresh state also puts the sleep time-out back to kSystemSetting, which Set()
    // leaves alone.
    s_screen = ScreenState();
}

}  // namespace Engine
