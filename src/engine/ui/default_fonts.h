// The fonts labels use when they were given no metrics of their own: the game's DejaVu Sans, regular
// and bold, baked once for the whole process.
//
// Global on purpose, like the screen: every label reads the same defaults, the renderers load them
// when they start (LoadShipped), and tests replace them with Set or clear them with Reset. Until a
// default is loaded, labels measure with FixedAdvanceMetrics and draw plain boxes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/font.h"

namespace Engine::UI {

class DefaultFonts {
public:
    DefaultFonts() = delete;

    // Paths inside the shipped resources.
    static constexpr std::string_view kRegularFile = "Fonts/DejaVuSans.ttf";
    static constexpr std::string_view kBoldFile = "Fonts/DejaVuSans-Bold.ttf";

    // Null until loaded; a missing bold face gives the regular one.
    static const Font* Get(FontStyle style = FontStyle::Normal);

    // Loads the shipped fonts that are not loaded yet, each at most once per process (until Reset):
    // a missing or broken file logs one error and leaves its style unset. With a folder, only that
    // folder is searched (for the bare file names); else FindResourceFile's places. True when the
    // regular face is loaded afterwards.
    // The two faces are read and baked side by side on workers (tens of milliseconds each).
    static bool LoadShipped(std::string_view folder = {});
    // Starts reading and baking the shipped fonts that are not loaded yet on workers, for a later
    // LoadShipped of the same folder (a start that opens its window meanwhile); does nothing when they
    // are loaded or already being read. Files that are not there are left for LoadShipped to report.
    static void PrepareShipped(std::string_view folder = {});
    // Waits for the faces PrepareShipped is still reading and keeps them: for a start given up before
    // its renderer loaded them (a worker must not outlive what it reads).
    static void FinishPreparing();

    // The first existing one of: $DOZELINE_FONTS/<file name>, <resources>/<path>, the build's
    // resource folder (the build copies the fonts there), the system's DejaVu folder. Empty when none.
    static std::string FindResourceFile(std::string_view path);

    // Replaces a default (null clears it); bumps Generation().
    static void Set(FontStyle style, std::unique_ptr<Font> font);
    // Drops both defaults and forgets earlier load attempts (waiting for prepared ones still at work).
    static void Reset();
    // Changes whenever a default does: cached layouts compare it to know they are stale.
    static uint64_t Generation();
};

}  // namespace Engine::UI
