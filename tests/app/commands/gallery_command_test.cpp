/*
 * Runs the gallery command with argument lists and a display flag it must refuse, and checks that
 * it returns 2, explains itself on the error stream and prints nothing to the normal one.
 */
#include "app/commands/gallery_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(GalleryCommandTest, BadUsageAndAMissingDisplayAreRefusedBeforeAnyWindowOpens) {
    const struct {
        std::vector<std::string> args;
        bool hasDisplay;
        const char* errorText;
    } cases[] = {
        {{"--seconds"}, true, "usage: dozeline --ui-gallery [--seconds S]"},
        {{"--seconds", "0"}, true, "usage:"},
        {{"--seconds", "-1"}, true, "usage:"},
        {{"--seconds", "2x"}, true, "usage:"},
        {{"--fullscreen"}, true, "usage:"},
        {{}, false, "--screenshot gallery.png --scene UiGallery"},
        {{"--seconds", "3"}, false, "needs a display"},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        std::ostringstream err;
        // The trace names the last argument, with "(none)" for the empty list, because back() may
        // not be called on an empty vector.
        EXPECT_EQ(Game::UI::Gallery::RunUiGalleryCommand(c.args, c.hasDisplay, out, err), 2)
            << (c.args.empty() ? "(none)" : c.args.back());
        EXPECT_NE(err.str().find(c.errorText), std::string::npos) << err.str();
        EXPECT_TRUE(out.str().empty());
    }
}

}  // namespace
