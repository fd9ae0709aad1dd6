/*
 * Checks how command-line arguments become screenshot options, and how a run fails. The parser
 * hands back a value when every argument is good; otherwise the result is empty and the error
 * string says why. The last test skips the parser and fills the options by hand, so its failure
 * can come only from the run itself.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "showcase/screenshot.h"

namespace {

using Engine::ParseScreenshotOptions;

TEST(ScreenshotOptions, ReadsEveryOption) {
    std::string error;
    const auto options =
        ParseScreenshotOptions({"--screenshot", "out.png", "--frames", "5", "--size", "320x200", "--clock",
                                "2026-03-01T12:30:00Z", "--scene", "WorldScene"},
                               error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->file, "out.png");
    EXPECT_EQ(options->frames, 5);
    EXPECT_EQ(options->width, 320);
    EXPECT_EQ(options->height, 200);
    ASSERT_TRUE(options->clock);
    EXPECT_EQ(options->clock->Hour(), 12);
    EXPECT_EQ(options->clock->Minute(), 30);
    EXPECT_EQ(options->scene, "WorldScene");
}

TEST(ScreenshotOptions, RefusesBadValues) {
    // Each list breaks one rule, such as a flag without its value or no output file. "0x10" is not
    // hexadecimal here: sizes are width x height, so it asks for a width of 0.
    const std::vector<std::vector<std::string>> cases = {
        {"--screenshot"},
        {"--frames", "3"},
        {"--screenshot", "a.png", "--frames", "0"},
        {"--screenshot", "a.png", "--frames", "-2"},
        {"--screenshot", "a.png", "--size", "640"},
        {"--screenshot", "a.png", "--size", "0x10"},
        {"--screenshot", "a.png", "--size", "99999x10"},
        {"--screenshot", "a.png", "--clock", "yesterday"},
        {"--screenshot", "a.png", "--colour", "red"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(ParseScreenshotOptions(args, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScreenshotOptions, AnUnknownSceneFailsTheRun) {
    Engine::ScreenshotOptions options;
    options.file = "/nonexistent/never.png";
    options.frames = 1;
    options.width = 8;
    options.height = 8;
    options.scene = "NoSuchScene";
    std::ostringstream err;
    EXPECT_EQ(Engine::RunScreenshot(options, {}, err), 1);
    // The exit code alone could come from another failure; the scene's name in the text ties it to
    // this one.
    EXPECT_NE(err.str().find("NoSuchScene"), std::string::npos) << err.str();
}

}  // namespace
