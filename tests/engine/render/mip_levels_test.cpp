// Mipmap levels made on the processor: each level the mean of the one above, odd sides included, and the
// chain uploaded whole, so a texture sampled from afar is complete (an incomplete one samples black).
#include "engine/render/mip_levels.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/offscreen_gl.h"

namespace {

using Engine::HalveLevel;
using Engine::MipLevelsBelow;

struct HalveCase {
    const char* name;
    int width;
    int height;
    int channels;
    std::vector<uint8_t> source;
    int expectedWidth;
    int expectedHeight;
    std::vector<uint8_t> expected;
};

TEST(MipLevels, EachPixelOfALevelBelowIsTheRoundedMeanOfWhatItCovers) {
    const std::vector<HalveCase> cases = {
        {"2 x 2 to one pixel, rounded to the nearest", 2, 2, 1, {0, 1, 1, 1}, 1, 1, {1}},
        {"channels are averaged alone, alpha too", 2, 2, 4,
         {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0}, 1, 1, {128, 0, 128, 128}},
        {"4 x 2: two blocks side by side", 4, 2, 1, {10, 20, 100, 100, 30, 40, 200, 200}, 2, 1, {25, 150}},
        // Five columns make two: the second takes the leftover third column, nothing is dropped.
        {"an odd width", 5, 2, 1, {0, 0, 90, 90, 90, 0, 0, 90, 90, 90}, 2, 1, {0, 90}},
        {"an odd height", 2, 3, 1, {0, 0, 60, 60, 60, 60}, 1, 1, {40}},
        // A side already at 1 stays 1; the other still halves.
        {"a one-pixel-wide strip", 1, 4, 1, {0, 100, 200, 200}, 1, 2, {50, 200}},
        {"a single pixel stays itself", 1, 1, 4, {7, 8, 9, 10}, 1, 1, {7, 8, 9, 10}},
    };
    for (const HalveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> target = {1, 2, 3};  // resized, whatever it held
        HalveLevel(c.source.data(), c.width, c.height, c.channels, target);
        EXPECT_EQ(Engine::HalvedSide(c.width), c.expectedWidth);
        EXPECT_EQ(Engine::HalvedSide(c.height), c.expectedHeight);
        EXPECT_EQ(target, c.expected);
    }
    std::vector<uint8_t> target;
    const uint8_t pixel = 0;
    EXPECT_THROW(HalveLevel(&pixel, 0, 1, 1, target), std::invalid_argument);
}

TEST(MipLevels, AChainGoesDownToOnePixelOrStopsAtTheLevelAsked) {
    EXPECT_EQ(MipLevelsBelow(1024, 1024, 1000), 10);
    EXPECT_EQ(MipLevelsBelow(1024, 1024, 4), 4);
    EXPECT_EQ(MipLevelsBelow(64, 1, 1000), 6);
    EXPECT_EQ(MipLevelsBelow(5, 3, 1000), 2);  // 5 x 3, 2 x 1, 1 x 1
    EXPECT_EQ(MipLevelsBelow(1, 1, 1000), 0);
}

class GlMipLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string failure = OpenOffscreenGl(16, 16, window, renderer);
        if (!failure.empty()) {
            GTEST_SKIP() << failure;
        }
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // The texels of one level of the bound texture, read through a framebuffer, as RGBA.
    static std::vector<uint8_t> ReadLevel(GLuint texture, int level, int width, int height) {
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE))
            << "level " << level;
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
};

TEST_F(GlMipLevelsTest, EveryLevelIsUploadedDownToTheLastAndTheTextureKnowsWhereItEnds) {
    // 4 x 2 RGBA: a red and a blue half, then the halves' mean at 1 x 1.
    const std::vector<uint8_t> pixels = {
        255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,
        255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255,
    };
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Engine::UploadMipmapped(GL_RGBA8, GL_RGBA, 4, 2, pixels.data());
    GLint maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 2);
    EXPECT_EQ(ReadLevel(texture, 1, 2, 1), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    EXPECT_EQ(ReadLevel(texture, 2, 1, 1), (std::vector<uint8_t>{128, 0, 128, 255}));
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlMipLevelsTest, AOneChannelAtlasStopsAtItsLevelLimit) {
    // 8 x 8, one channel: the left half 200, the right half 0; three levels asked for, of the four.
    std::vector<uint8_t> pixels(64, 0);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels[static_cast<std::size_t>(y * 8 + x)] = 200;
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    Engine::UploadMipmapped(GL_R8, GL_RED, 8, 8, pixels.data(), 2);
    GLint maxLevel = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &maxLevel);
    EXPECT_EQ(maxLevel, 2);
    // Level 2 is 2 x 2: the left column keeps 200, the right 0 (read as red, green and blue 0, alpha 1).
    EXPECT_EQ(ReadLevel(texture, 2, 2, 2),
              (std::vector<uint8_t>{200, 0, 0, 255, 0, 0, 0, 255, 200, 0, 0, 255, 0, 0, 0, 255}));
    glDeleteTextures(1, &texture);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
