// Renders the engine's test scene offscreen (Mesa's software rasteriser, no display) and checks the
// picture against colours worked out here on the CPU, ray by ray, from the shading the world and sky
// shaders promise: Lambert light plus ambient, distance fog into the horizon colour, the sky gradient.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/geometric.hpp>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/platform/offscreen_environment.h"
#include "showcase/test_scenes/render_test_scene.h"
#include "showcase/screenshot.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_manager.h"
#include "support/offscreen_gl.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace {

using Engine::Color;
using Engine::RenderTestScene;

// Draws the test scene into a small image and compares it with a second, independent calculation
// of the same picture. The fixture opens the context, and RenderScene loads the scene, steps it
// and reads the pixels back. Only then can a Reference be built, because it takes the sun and the
// renderers from the engine's global lists. One test compares sampled pixels across the picture,
// two look at chosen world points projected to the screen, and the last gives up the fixture's
// context and goes through the screenshot function and a PNG file.
constexpr int kWidth = 160;
constexpr int kHeight = 90;

glm::vec3 Rgb(Color c) {
    return glm::vec3(c.r, c.g, c.b);
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// What a ray sees: the colour, or nothing when it may meet a part this reference does not model
// (the post, the tree, the smoke).
struct Seen {
    std::optional<glm::vec3> color;
    // Which surface: neighbouring pixels on different surfaces are edges and not compared.
    int surface = -1;
};

// A small ray tracer over the loaded scene. It keeps a reference to the camera and bare pointers
// to the renderers, so it must not outlive the scene it was built from.
class Reference {
public:
    Reference(const Engine::Camera& camera) : _camera(camera) {
        const Engine::Light* sun = Engine::Light::Main();
        // Direction points the way the light travels; the Lambert term needs the way back to the
        // sun.
        _toLight = -sun->Direction();
        _lightColor = Rgb(sun->GetColor()) * sun->Intensity();
        for (const Engine::MeshRenderer* renderer : Engine::MeshRenderer::AllRenderers()) {
            const std::string& name = renderer->GetGameObject()->Name();
            if (name == "Near Box" || name == "Far Box") {
                // Boxes are traced exactly and the ground is a plane inside Trace. Anything else
                // is kept only as bounds to stay away from, so an object newly added to the scene
                // drops out of the comparison instead of failing it.
                _boxes.push_back(renderer);
            } else if (name != "Ground") {
                _unknown.push_back(renderer->WorldBounds());
            }
        }
        // The plume rises from the post.
        _unknown.push_back(Engine::Bounds(glm::vec3(-4.5f, 9.0f, -2.0f), glm::vec3(3.0f, 7.0f, 3.0f)));
    }

    // Finds the nearest modelled surface first, then asks whether an unmodelled part lies in front
    // of it, and only then shades. The unmodelled parts must come last: one that is hidden behind
    // the ground or a box does not spoil the pixel.
    Seen Trace(glm::vec2 pixel) const {
        const Engine::Ray ray = _camera.ScreenPointToRay(pixel);
        float best = 1e9f;
        Seen seen;
        glm::vec3 normal(0.0f);
        glm::vec3 albedo(0.0f);
        if (ray.direction.y < 0.0f) {
            // The ground is the plane y = 0: from a height of 5 with a direction y of -0.5 the ray
            // lands at t = 10. Rays that are level or rising never get here, so there is no
            // division by zero.
            const float t = -ray.origin.y / ray.direction.y;
            const glm::vec3 p = ray.GetPoint(t);
            // The ground ends 300 units from the origin on each side; past that the ray goes on to
            // the boxes or the sky.
            if (std::abs(p.x) < 300.0f && std::abs(p.z) < 300.0f) {
                best = t;
                normal = glm::vec3(0, 1, 0);
                albedo = Rgb(RenderTestScene::kGroundColor);
                seen.surface = 0;
            }
        }
        for (std::size_t i = 0; i < _boxes.size(); ++i) {
            float t = 0.0f;
            glm::vec3 n;
            if (HitBox(*_boxes[i], ray, t, n) && t < best) {
                best = t;
                normal = n;
                albedo = Rgb(_boxes[i]->SharedMaterial()->GetColor("_BaseColor"));
                // Gives each box its own block of eight numbers, with the face mixed in. Adding 10
                // keeps the sum positive for a unit normal, so the remainder is 0 to 7. Box 0 with
                // normal (1, 0, 0) gives 12, remainder 4, surface 5. Box i stays within 1 + 8i and
                // 8 + 8i, clear of the ground's 0, and the fifth box ends at 40, well below the
                // sky's 99.
                seen.surface = 1 + static_cast<int>(i) * 8 +
                               static_cast<int>(std::lround(n.x * 2 + n.y * 3 + n.z * 4 + 10)) % 8;
            }
        }
        for (const Engine::Bounds& bounds : _unknown) {
            float t = 0.0f;
            if (HitAabb(bounds, ray, t) && t < best) {
                return Seen{};
            }
        }
        if (seen.surface < 0) {
            // The sky takes no fog; its lower end already is the horizon colour.
            seen.color = Sky(ray.direction);
            seen.surface = 99;
            return seen;
        }
        const glm::vec3 lit = albedo * (Rgb(RenderTestScene::kAmbient) +
                                        _lightColor * std::max(glm::dot(normal, _toLight), 0.0f));
        const glm::vec3 point = ray.GetPoint(best);
        // Fog grows linearly with the distance from the camera: half the fog distance mixes in
        // half of the horizon colour, and from the full distance on nothing else is left.
        const float fog = std::clamp(
            glm::distance(point, _camera.GetTransform()->Position()) / RenderTestScene::kFogDistance, 0.0f,
            1.0f);
        seen.color = glm::mix(lit, Rgb(RenderTestScene::kHorizon), fog);
        return seen;
    }

    // The height is the y of the unit direction, 0 at the horizon and 1 straight up. Two eased
    // blends meet at the middle colour, and directions below the horizon keep the horizon colour.
    // It is static so that a test can ask for the sky without building a Reference.
    static glm::vec3 Sky(glm::vec3 direction) {
        const float h = glm::normalize(direction).y;
        const float middle = RenderTestScene::kSkyMiddlePosition;
        if (h < middle) {
            return glm::mix(Rgb(RenderTestScene::kHorizon), Rgb(RenderTestScene::kSkyMiddle),
                            Smooth(std::max(h, 0.0f) / middle));
        }
        return glm::mix(Rgb(RenderTestScene::kSkyMiddle), Rgb(RenderTestScene::kSkyTop),
                        Smooth((h - middle) / (1.0f - middle)));
    }

private:
    // Cuts the ray with the three pairs of parallel planes; it is inside the box between the last
    // entry and the first exit. From z = -5 along +z, a box of half size 0.5 is entered at 4.5 and
    // left at 5.5, with axis 2 and side -1. The axis and side name the face that was hit.
    static bool Slabs(glm::vec3 origin, glm::vec3 direction, glm::vec3 low, glm::vec3 high, float& t,
                      int& axis, float& side) {
        // Starting at 0 rejects boxes behind the ray, whose exit is negative. A ray that begins
        // inside a box never sets an axis and counts as a miss.
        float enter = 0.0f, leave = 1e9f;
        axis = -1;
        for (int a = 0; a < 3; ++a) {
            // A ray parallel to this pair of planes cannot be divided by its direction; it either
            // runs between them all the way or misses the box.
            if (std::abs(direction[a]) < 1e-9f) {
                if (origin[a] < low[a] || origin[a] > high[a]) {
                    return false;
                }
                continue;
            }
            float t0 = (low[a] - origin[a]) / direction[a], t1 = (high[a] - origin[a]) / direction[a];
            float s = -1.0f;
            // A ray going down the axis meets the high plane first, so the outward side flips to
            // +1.
            if (t0 > t1) {
                std::swap(t0, t1);
                s = 1.0f;
            }
            if (t0 > enter) {
                enter = t0;
                axis = a;
                side = s;
            }
            leave = std::min(leave, t1);
        }
        t = enter;
        return enter <= leave && axis >= 0;
    }

    static bool HitAabb(const Engine::Bounds& b, const Engine::Ray& ray, float& t) {
        int axis = 0;
        float side = 0.0f;
        return Slabs(ray.origin, ray.direction, b.Min(), b.Max(), t, axis, side);
    }

    static bool HitBox(const Engine::MeshRenderer& box, const Engine::Ray& ray, float& t, glm::vec3& normal) {
        const Engine::Transform* tr = box.GetTransform();
        const glm::quat inverse = glm::inverse(tr->Rotation());
        const glm::vec3 half = tr->LossyScale() * 0.5f;
        // Only the position and rotation are undone; the scale goes into the half size instead.
        // The direction keeps its length, so t can be compared directly with the hits on the
        // ground and on other boxes.
        const glm::vec3 origin = inverse * (ray.origin - tr->Position());
        const glm::vec3 direction = inverse * ray.direction;
        int axis = 0;
        float side = 0.0f;
        if (!Slabs(origin, direction, -half, half, t, axis, side)) {
            return false;
        }
        glm::vec3 local(0.0f);
        local[axis] = side;
        normal = tr->Rotation() * local;
        return true;
    }

    const Engine::Camera& _camera;
    glm::vec3 _toLight{0.0f};
    glm::vec3 _lightColor{0.0f};
    std::vector<const Engine::MeshRenderer*> _boxes;
    std::vector<Engine::Bounds> _unknown;
};

// Members are destroyed in reverse order, so the renderer goes before its window and the driver
// before the runtime it was built on.
class OffscreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes everything drawn from this random source come out the same on each
        // run.
        Engine::Runtime::Current().Random().Seed(1);
        if (const std::string failure = OpenOffscreenGl(kWidth, kHeight, window, renderer);
            !failure.empty()) {
            GTEST_SKIP() << failure;
        }
    }
    void TearDown() override { Engine::Screen::Reset(); }

    // Steps the scene by fixed sixtieths of a second, so the picture depends on the number of
    // frames and not on the speed of the machine. The check on the read-back is not fatal, because
    // a fatal one cannot be used in a function that returns a value.
    Engine::Image RenderScene(int frames) {
        RenderTestScene::Register();
        Engine::SceneManager::LoadScene(RenderTestScene::kName);
        for (int i = 0; i < frames; ++i) {
            driver.RunFrame(1.0 / 60.0);
        }
        Engine::Image image(kWidth, kHeight);
        EXPECT_TRUE(renderer->RenderToImage(image));
        return image;
    }

    // Screen pixel (bottom-left origin) to the image's colour (top row first).
    static glm::vec3 At(const Engine::Image& image, int x, int y) {
        return Rgb(image.GetPixel(x, kHeight - 1 - y));
    }

    Engine::Runtime runtime;
    Engine::FrameDriver driver{runtime};
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
};

TEST_F(OffscreenRenderTest, TheTestSceneMatchesTheShadingItPromises) {
    const Engine::Image image = RenderScene(3);
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Reference reference(*camera);

    int compared = 0, sky = 0, ground = 0, boxes = 0;
    std::ostringstream misses;
    int missCount = 0;
    // Every second pixel is enough, and staying one pixel off the border keeps the neighbours
    // tested below within the picture. That makes at most 44 rows of 79 samples.
    for (int y = 1; y < kHeight - 1; y += 2) {
        for (int x = 1; x < kWidth - 1; x += 2) {
            const Seen seen = reference.Trace(glm::vec2(x + 0.5f, y + 0.5f));
            if (!seen.color) {
                continue;
            }
            // Only the inside of a surface: its neighbours see the same one.
            bool inside = true;
            // The rasteriser and the rays may disagree by a pixel along an edge, so one differing
            // or unknown neighbour drops the sample.
            for (int dy = -1; dy <= 1 && inside; ++dy) {
                for (int dx = -1; dx <= 1 && inside; ++dx) {
                    const Seen n = reference.Trace(glm::vec2(x + dx + 0.5f, y + dy + 0.5f));
                    inside = n.color.has_value() && n.surface == seen.surface;
                }
            }
            if (!inside) {
                continue;
            }
            const glm::vec3 actual = At(image, x, y);
            const glm::vec3 expected = *seen.color;
            ++compared;
            (seen.surface == 99 ? sky : seen.surface == 0 ? ground : boxes)++;
            const glm::vec3 error = glm::abs(actual - expected);
            // The worst channel may be off by 0.04, about ten steps of an 8-bit colour. Every miss
            // is counted, but only the first five are spelled out.
            if (std::max({error.x, error.y, error.z}) > 0.04f) {
                if (++missCount <= 5) {
                    misses << " (" << x << "," << y << ") got " << actual.x << " " << actual.y << " "
                           << actual.z << " expected " << expected.x << " " << expected.y << " " << expected.z
                           << ";";
                }
            }
        }
    }
    // Zero misses would also hold if nothing had been compared, so the counts below belong to this
    // check.
    EXPECT_EQ(missCount, 0) << "of " << compared << ":" << misses.str();
    RecordProperty("compared", compared);
    // The picture holds all three.
    EXPECT_GT(sky, 200);
    EXPECT_GT(ground, 200);
    EXPECT_GT(boxes, 10);
}

TEST_F(OffscreenRenderTest, LitFacesDifferSkyFadesUpAndFogSwallowsTheFarBoxes) {
    const Engine::Image image = RenderScene(2);
    const Engine::Camera& camera = *Engine::Camera::Main();

    // The near box's two side faces towards the camera: the sun is on one more than the other.
    const Engine::GameObject* nearBox = nullptr;
    std::vector<const Engine::GameObject*> farBoxes;
    for (const Engine::MeshRenderer* r : Engine::MeshRenderer::AllRenderers()) {
        if (r->GetGameObject()->Name() == "Near Box") {
            nearBox = r->GetGameObject();
        } else if (r->GetGameObject()->Name() == "Far Box") {
            farBoxes.push_back(r->GetGameObject());
        }
    }
    ASSERT_NE(nearBox, nullptr);
    // The far boxes are taken in renderer order, and the checks below need that order to run from
    // the nearest to the farthest.
    ASSERT_EQ(farBoxes.size(), 4u);
    std::vector<float> shades;
    const Engine::Transform* box = nearBox->GetTransform();
    for (glm::vec3 local :
         {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        const glm::vec3 centre =
            box->Position() + box->Rotation() * local * (RenderTestScene::kBoxSize * 0.5f);
        // A side faces the camera when its outward normal points towards it. Of the four upright
        // sides exactly two must pass, and the length of the sampled colour serves as brightness.
        if (glm::dot(box->Rotation() * local, camera.GetTransform()->Position() - centre) <= 0.0f) {
            continue;
        }
        const glm::vec3 screen = camera.WorldToScreenPoint(centre);
        shades.push_back(glm::length(At(image, static_cast<int>(screen.x), static_cast<int>(screen.y))));
    }
    ASSERT_EQ(shades.size(), 2u);
    EXPECT_GT(std::abs(shades[0] - shades[1]), 0.1f);

    // Straight up is deeper blue than just above the horizon.
    const glm::vec3 top = At(image, kWidth / 2, kHeight - 1);
    // Red tells the two apart, as the pale horizon has more of it than the deep blue above.
    EXPECT_LT(top.r, Rgb(RenderTestScene::kHorizon).r - 0.1f);

    // The farthest box, beyond the fog distance, is the horizon colour; nearer ones are not.
    const Engine::Transform* farthest = farBoxes.back()->GetTransform();
    const glm::vec3 screen = camera.WorldToScreenPoint(farthest->Position());
    const glm::vec3 far = At(image, static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_LT(glm::length(far - Rgb(RenderTestScene::kHorizon)), 0.03f);
    const glm::vec3 nearer = camera.WorldToScreenPoint(farBoxes.front()->GetTransform()->Position());
    EXPECT_GT(glm::length(At(image, static_cast<int>(nearer.x), static_cast<int>(nearer.y)) -
                          Rgb(RenderTestScene::kHorizon)),
              0.15f);
}

TEST_F(OffscreenRenderTest, TheSmokeIsDrawnOverTheSky) {
    const Engine::Image image = RenderScene(2);
    const Engine::Camera& camera = *Engine::Camera::Main();
    // A little above the post's top the plume is dense; the sky there would be darker blue.
    const glm::vec3 screen = camera.WorldToScreenPoint(glm::vec3(-4.5f, 5.0f, -2.0f));
    const glm::vec3 seen = At(image, static_cast<int>(screen.x), static_cast<int>(screen.y));
    // The sky is worked out along the ray through the same screen point, so the smoke is the only
    // difference left.
    const glm::vec3 sky = Reference::Sky(camera.ScreenPointToRay(glm::vec2(screen)).direction);
    EXPECT_GT(seen.r, sky.r + 0.03f);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesThePictureAsPng) {
    // The renderer goes before the window, and both before RunScreenshot, which is handed neither
    // of them.
    renderer.reset();
    window.reset();
    // The process id keeps test runs at the same time from sharing a file, and removing an old one
    // first means the picture read below comes from this run.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("dozeline_screenshot_test_" + std::to_string(::getpid()) + ".png");
    std::filesystem::remove(file);
    Engine::ScreenshotOptions options;
    options.file = file.string();
    options.frames = 2;
    options.width = 64;
    options.height = 36;
    std::ostringstream err;
    ASSERT_EQ(Engine::RunScreenshot(options, {}, err), 0) << err.str();
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels fixes the layout whatever the file holds: pixel x of row y starts at
    // (y * 64 + x) * 4, in the order red, green, blue, alpha, with the top row first.
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 36);
    // Top row sky (blue above red), bottom row ground (green above blue).
    EXPECT_GT(pixels[(0 * 64 + 32) * 4 + 2], pixels[(0 * 64 + 32) * 4 + 0]);
    EXPECT_GT(pixels[(35 * 64 + 2) * 4 + 1], pixels[(35 * 64 + 2) * 4 + 2]);
    stbi_image_free(pixels);
    std::filesystem::remove(file);
}

}  // namespace
