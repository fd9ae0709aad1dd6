/*
 * Runs the developer tools on a real offscreen GL context and judges them by how many pixels of a
 * rendered picture are not black. The fixture opens a window and a renderer and hands the renderer
 * to the tools; a test then changes their state by key events, setters or the console's canvas and
 * renders again. The scene is empty, so lit pixels can come only from the tools. The tools also
 * register themselves in the global overlay slot, which must be empty again once they are
 * destroyed.
 */
#include "tools/dev/developer_tools.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>

#include "engine/core/performance_overlay.h"
#include "engine/render/image.h"
#include "engine/scene/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "support/offscreen_gl.h"
#include "ui/helpers/debug_console_canvas.h"

namespace Game::Tools {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

class DeveloperToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A machine without a usable GL context skips the tests. TearDown still runs after a skip,
        // and resetting the empty pointers there does nothing.
        if (const std::string failure = OpenOffscreenGl(kWidth, kHeight, window, renderer); !failure.empty()) {
            GTEST_SKIP() << failure;
        }
        tools = std::make_unique<DeveloperTools>(nullptr, *renderer);
    }
    void TearDown() override {
        // The tools were given the renderer by reference, so they go while it still exists, and
        // the window goes last.
        tools.reset();
        renderer.reset();
        window.reset();
    }

    // Pixels that are not the cleared black of an empty scene.
    int LitPixels() {
        Engine::Image image(kWidth, kHeight);
        EXPECT_TRUE(renderer->RenderToImage(image));
        int lit = 0;
        const auto& pixels = image.Pixels();
        // Four bytes make a pixel and alpha is ignored: (0, 0, 1, 255) counts as lit, (0, 0, 0,
        // 255) does not.
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0 ? 1 : 0;
        }
        return lit;
    }

    static SDL_Event KeyDown(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        return event;
    }

    Engine::Runtime runtime;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    std::unique_ptr<DeveloperTools> tools;
};

TEST_F(DeveloperToolsTest, ClosedToolsBeginNoInterfaceFrameAndDrawNothing) {
    EXPECT_EQ(Engine::PerformanceOverlay::Installed(), &tools->Overlay());
    EXPECT_EQ(LitPixels(), 0);
    EXPECT_EQ(LitPixels(), 0);
    // ImGui raises this count with each NewFrame, so zero after two pictures means neither of them
    // began a frame.
    EXPECT_EQ(ImGui::GetFrameCount(), 0);
    // A click or a key while everything is closed belongs to the game.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    EXPECT_FALSE(tools->HandleEvent(click));
    EXPECT_FALSE(tools->HandleEvent(KeyDown(SDLK_a)));
}

TEST_F(DeveloperToolsTest, EachToolDrawsOverThePictureAndLeavesTheGameRenderersStateAlone) {
    struct Case {
        const char* what;
        bool panel;
        bool overlay;
        int mode;
        bool drawn;
    };
    const Case cases[] = {
        {"the panel", true, false, PerformanceOverlayWindow::Compact, true},
        {"the compact overlay", false, true, PerformanceOverlayWindow::Compact, true},
        {"the full overlay", false, true, PerformanceOverlayWindow::Full, true},
        {"the overlay in its off mode", false, true, PerformanceOverlayWindow::Off, false},
    };
    for (const Case& c : cases) {
        tools->SetPanelShown(c.panel);
        tools->Overlay().SetShown(c.overlay);
        tools->Overlay().SetDisplayMode(c.mode);
        // ImGui's usual GL state is the reverse of this, blending on and depth test off, so a
        // state that was not put back would show. It is set again for each case.
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        EXPECT_EQ(LitPixels() > 0, c.drawn) << c.what;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.what;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << c.what;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << c.what;
    }
}

TEST_F(DeveloperToolsTest, F1OpensAndClosesThePanelAndIsKeptFromTheGame) {
    EXPECT_TRUE(tools->HandleEvent(KeyDown(SDLK_F1)));
    EXPECT_TRUE(tools->PanelShown());
    EXPECT_GT(LitPixels(), 0);
    EXPECT_TRUE(tools->HandleEvent(KeyDown(SDLK_F1)));
    EXPECT_FALSE(tools->PanelShown());
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(DeveloperToolsTest, TheConsoleShowsWhileTheTaggedObjectsCanvasIsEnabled) {
    DebugConsoleCanvas::Create();
    Engine::GameObject* tagged = Engine::GameObject::FindWithTag("DebugConsole");
    ASSERT_NE(tagged, nullptr);
    auto* canvas = tagged->GetComponent<Engine::UI::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(LitPixels(), 0) << "the canvas starts disabled";
    // What the options popup does from its tenth tap.
    canvas->SetEnabled(true);
    // Neither the panel nor the overlay was opened, so the enabled canvas alone makes this true.
    EXPECT_TRUE(tools->AnyOpen());
    EXPECT_GT(LitPixels(), 0);
    tagged->SetActive(false);
    EXPECT_EQ(LitPixels(), 0) << "an inactive object shows no console";
    // The object is made active again first, so that the last black picture is due to the canvas
    // alone.
    tagged->SetActive(true);
    canvas->SetEnabled(false);
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(DeveloperToolsTest, GoingAwayEmptiesTheSlotAndTheRenderersOverlay) {
    tools->SetPanelShown(true);
    // The renderer outlives the tools here, so the next picture shows that it no longer draws
    // through them.
    tools.reset();
    EXPECT_EQ(Engine::PerformanceOverlay::Installed(), nullptr);
    EXPECT_EQ(LitPixels(), 0);
}

}  // namespace
}  // namespace Game::Tools
