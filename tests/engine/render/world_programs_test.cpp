// The programs the GL renderer picks for mesh materials, checked by their pixels on Mesa's software
// rasteriser: a world material without a texture is drawn by the world shader's untextured program
// and one with a texture by the full one, side by side in one frame and when a material's texture
// comes and goes between frames; the soft-disc particle fades as the disc it promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/particle_textures.h"
#include "engine/input/screen.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "support/offscreen_gl.h"

namespace {

using Engine::Color;
using Engine::GameObject;

constexpr int kWidth = 64;
constexpr int kHeight = 32;
constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

// A texture of one colour; a 1 x 1 image reads the same wherever it is sampled.
std::shared_ptr<Engine::Texture> Plain(Color colour) {
    auto texture = std::make_shared<Engine::Texture>(1, 1, "plain");
    texture->SetPixel(0, 0, colour);
    return texture;
}

class WorldProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string failure = OpenOffscreenGl(kWidth, kHeight, window, renderer);
            !failure.empty()) {
            GTEST_SKIP() << failure;
        }
        // Looking straight down at y = 0 from 10 up; no light, full ambient: a world pixel is its
        // material's colour times its texture.
        GameObject* cameraObject = GameObject::Create("camera");
        cameraObject->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
        cameraObject->GetTransform()->LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(kBackground);
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        Engine::Screen::Reset();
    }

    std::shared_ptr<Engine::Material> WorldMaterial(Color colour) {
        auto material = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World());
        material->SetColor("_BaseColor", colour);
        material->SetColor("_AmbientLight", Color(1.0f, 1.0f, 1.0f, 1.0f));
        return material;
    }
    // A ground square 4 x 4 around (x, 0, 0).
    void AddSquare(float x, std::shared_ptr<Engine::Material> material) {
        GameObject* object = GameObject::Create("square");
        object->GetTransform()->SetPosition({x, 0.0f, 0.0f});
        auto* mesh = object->AddComponent<Engine::MeshRenderer>();
        mesh->SetSharedMesh(Engine::MeshFactory::Plane({4.0f, 4.0f}));
        mesh->SetSharedMaterial(std::move(material));
    }

    Engine::Image Render() {
        Engine::Image image(kWidth, kHeight);
        EXPECT_TRUE(renderer->RenderToImage(image));
        return image;
    }
    // The colour under a world point of the ground.
    Color Under(const Engine::Image& image, glm::vec3 world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
        return image.GetPixel(x, kHeight - 1 - y);
    }
    static void ExpectColour(Color actual, Color expected, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(actual.r, expected.r, 0.02f);
        EXPECT_NEAR(actual.g, expected.g, 0.02f);
        EXPECT_NEAR(actual.b, expected.b, 0.02f);
    }

    Engine::Runtime runtime;
    std::unique_ptr<Engine::Window> window;
    std::unique_ptr<Engine::GlRenderer> renderer;
    Engine::Camera* camera = nullptr;
};

TEST_F(WorldProgramsTest, TexturedAndUntexturedWorldMaterialsDrawTheirOwnColoursSideBySide) {
    const Color base(0.8f, 0.6f, 1.0f, 1.0f);
    const Color texel(0.5f, 1.0f, 0.25f, 1.0f);
    struct Case {
        const char* what;
        std::shared_ptr<Engine::Texture> texture;
        Color expected;
    };
    const Case cases[] = {
        {"no texture", nullptr, base},
        {"the white texture set by name", Engine::Texture::White(), base},
        {"a coloured texture", Plain(texel), Color(0.4f, 0.6f, 0.25f, 1.0f)},
    };
    // All three in one frame, so the renderer moves between the shader's two programs mid-camera
    // (textured, untextured, textured, ...) and must give each its own uniforms.
    float x = -6.0f;
    for (const Case& c : cases) {
        auto material = WorldMaterial(base);
        if (c.texture != nullptr) {
            material->SetTexture("_MainTex", c.texture);
        }
        AddSquare(x, material);
        x += 6.0f;
    }
    const Engine::Image image = Render();
    x = -6.0f;
    for (const Case& c : cases) {
        ExpectColour(Under(image, {x, 0.0f, 0.0f}), c.expected, c.what);
        x += 6.0f;
    }
    ExpectColour(Under(image, {-3.0f, 0.0f, 0.0f}), kBackground, "between the squares");
}

TEST_F(WorldProgramsTest, AMaterialFollowsItsTextureFromFrameToFrame) {
    const Color base(1.0f, 1.0f, 1.0f, 1.0f);
    const Color texel(0.2f, 0.4f, 0.9f, 1.0f);
    auto material = WorldMaterial(base);
    AddSquare(0.0f, material);

    ExpectColour(Under(Render(), {0.0f, 0.0f, 0.0f}), base, "before any texture");
    material->SetTexture("_MainTex", Plain(texel));
    ExpectColour(Under(Render(), {0.0f, 0.0f, 0.0f}), texel, "once textured");
    material->SetTexture("_MainTex", nullptr);
    ExpectColour(Under(Render(), {0.0f, 0.0f, 0.0f}), base, "with the texture taken away");
}

TEST_F(WorldProgramsTest, TheToneCurveRaisesEachChannelToOneOverTheTone) {
    // Three squares whose channels span dark to full, drawn under full ambient with no light: each
    // channel is its colour raised to 1 / tone, whatever way the shader works the power out, within
    // a step of 8-bit colour. Tones of a day lie near 1; the far ones show the curve holds anywhere.
    const Color colours[] = {
        Color(0.0f, 1.0f / 255.0f, 0.02f, 1.0f),
        Color(0.1f, 0.35f, 0.5f, 1.0f),
        Color(0.7f, 0.9f, 1.0f, 1.0f),
    };
    std::vector<std::shared_ptr<Engine::Material>> materials;
    float x = -6.0f;
    for (const Color& colour : colours) {
        materials.push_back(WorldMaterial(colour));
        AddSquare(x, materials.back());
        x += 6.0f;
    }
    for (const float tone : {0.25f, 0.5f, 0.8f, 0.95f, 1.0f, 1.05f, 1.1f, 1.25f, 2.0f, 4.0f}) {
        for (const auto& material : materials) {
            material->SetFloat("_ToneCorrection", tone);
        }
        const Engine::Image image = Render();
        x = -6.0f;
        for (const Color& colour : colours) {
            const Color actual = Under(image, {x, 0.0f, 0.0f});
            x += 6.0f;
            const float channels[3][2] = {{colour.r, actual.r}, {colour.g, actual.g}, {colour.b, actual.b}};
            for (const auto& [value, drawn] : channels) {
                const float exact = std::min(std::pow(value, 1.0f / tone), 1.0f);
                EXPECT_LE(std::abs(std::lround(drawn * 255.0f) - std::lround(exact * 255.0f)), 1)
                    << value << " at tone " << tone << " drawn as " << drawn * 255.0f << "/255, "
                    << exact * 255.0f << "/255 expected";
            }
        }
    }
}

TEST_F(WorldProgramsTest, TheSoftDiscFadesFromItsCentreToNothingAtItsEdge) {
    // The puff's own colour and the material's tint both colour the disc and both thin it.
    struct Case {
        const char* what;
        Color puff;
        Color tint;
    };
    const Case cases[] = {
        {"white puff, no tint", Color(1.0f, 1.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 1.0f, 1.0f)},
        {"coloured, half-clear puff under a coloured, half-clear tint", Color(1.0f, 0.5f, 0.8f, 0.5f),
         Color(0.6f, 1.0f, 0.5f, 0.8f)},
    };
    GameObject* smoke = GameObject::Create("smoke");
    auto* puffs = smoke->AddComponent<Engine::BillboardRenderer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto material = std::make_shared<Engine::Material>(*Engine::ParticleTextures::SoftDiscMaterial());
        EXPECT_FALSE(material->HasProperty("_MainTex")) << "the disc is worked out, not read from an image";
        material->SetColor("_BaseColor", c.tint);
        puffs->SetSharedMaterial(material);
        // One puff 8 across at the centre of the view.
        Engine::Billboard puff;
        puff.position = {0.0f, 0.0f, 0.0f};
        puff.size = 8.0f;
        puff.color = c.puff;
        puffs->Billboards().assign(1, puff);

        const Engine::Image image = Render();
        // Over black, a pixel is the disc's colour times its alpha: (1 - d)^2 at d (0 to 1) of the
        // radius from the centre, worked out for the point of the ground under each pixel's centre
        // along the middle row.
        const glm::vec3 colour(c.puff.r * c.tint.r, c.puff.g * c.tint.g, c.puff.b * c.tint.b);
        const int row = kHeight / 2;
        int inside = 0, outside = 0;
        for (int x = 0; x < kWidth; ++x) {
            const glm::vec3 ground = camera->ScreenToWorldPoint(glm::vec3(x + 0.5f, row + 0.5f, 10.0f));
            const float d = std::sqrt(ground.x * ground.x + ground.z * ground.z) / 4.0f;
            const float alpha = c.puff.a * c.tint.a * (d < 1.0f ? (1.0f - d) * (1.0f - d) : 0.0f);
            (d < 1.0f ? inside : outside)++;
            const Color actual = image.GetPixel(x, kHeight - 1 - row);
            EXPECT_NEAR(actual.r, colour.r * alpha, 0.03f) << "pixel " << x << " at " << d << " of the radius";
            EXPECT_NEAR(actual.g, colour.g * alpha, 0.03f) << "pixel " << x << " at " << d << " of the radius";
            EXPECT_NEAR(actual.b, colour.b * alpha, 0.03f) << "pixel " << x << " at " << d << " of the radius";
        }
        // The row crosses the whole disc and the black on both sides of it.
        EXPECT_GT(inside, 8);
        EXPECT_GT(outside, 8);
    }
}

}  // namespace
