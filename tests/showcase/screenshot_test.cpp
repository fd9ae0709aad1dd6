/*
 * Runs a screenshot of a scene name that does not exist and expects exit code 1 with an error text
 * naming that scene.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "showcase/screenshot.h"

namespace {

TEST(ScreenshotOptions, AnUnknownSceneFailsTheRun) {
    Engine::ScreenshotOptions options;
    options.file = "/nonexistent/never.png";
    options.frames = 1;
    options.width = 8;
    options.height = 8;
    options.scene = "NoSuchScene";
    std::ostringstream err;
    EXPECT_EQ(Engine::RunScreenshot(options, {}, err), 1);
    EXPECT_NE(err.str().find("NoSuchScene"), std::string::npos) << err.str();
}

}  // namespace
