// The look of the day from the clock, the material config's writes and the grass shader's inputs.
#include "world/world_variations_behaviour.h"

#include <gtest/gtest.h>

#include "engine/render/built_in_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/scene/math.h"
#include "world/doze_material_config.h"
#include "world/material_utils.h"
#include "world/parallax_grass_behaviour.h"
#include "world_fixture.h"

namespace {

using Game::Presentation::Rendering::Doze_Material_Config;
using Game::Presentation::Rendering::MultiMaterialConfig;
using Game::Presentation::World::WorldVariationsBehaviour;
using Variation = WorldVariationsBehaviour::Variation;

// A look told apart by its saturation (the variation's index) and its sky's middle position.
Variation Look(int index) {
    Variation v;
    v.Name = "look " + std::to_string(index);
    // Each number grows in step with the index, so an expected blend is easy to work out: halfway
    // between Look(0) and Look(1) gives saturation 0.5, middle position 0.05, light angle 5
    // degrees and smoke red 0.05.
    v.Saturation = static_cast<float>(index);
    v.SkyMiddlePosition = 0.1f * static_cast<float>(index);
    v.LightVerticalAngle = 10.0f * static_cast<float>(index);
    v.SmokeColor = Engine::Color(0.1f * static_cast<float>(index), 0, 0, 1);
    return v;
}

// Only the time within the hour matters. The hour is cut into count times cycles equal slots; the
// slot number modulo count gives the first look, the next one, wrapping round, gives the second,
// and the progress through the slot is the blend factor.
TEST(WorldVariations, TheClockPicksTheLooksAndTheirBlend) {
    struct Case {
        const char* at;
        Engine::DateTime utc;
        int count;
        // How many times the whole list of looks is run through in one hour.
        int cycles;
        int from;
        int to;
        // Weight of the second look: 0 shows the first alone, and values near 1 almost only the
        // second.
        float t;
    };
    // With four looks and one cycle a slot lasts 15 minutes, so 7:30 is half of slot 0. With two
    // cycles it lasts 7.5 minutes, so 41:15 is 5.5 slots in: slot 5 modulo 4 is look 1, blended by
    // 0.5 towards look 2. The last look blends back into look 0, and a lone look is paired with
    // itself.
    const Case cases[] = {
        {"00:07:30", Engine::DateTime(2026, 1, 1, 0, 7, 30), 4, 1, 0, 1, 0.5f},
        {"00:15:00", Engine::DateTime(2026, 1, 1, 0, 15, 0), 4, 1, 1, 2, 0.0f},
        {"00:59:59.999", Engine::DateTime(2026, 1, 1, 0, 59, 59, 999), 4, 1, 3, 0, 0.99996f},
        {"00:07:30, two cycles", Engine::DateTime(2026, 1, 1, 0, 7, 30), 4, 2, 1, 2, 0.0f},
        {"00:37:30, two cycles", Engine::DateTime(2026, 1, 1, 0, 37, 30), 4, 2, 1, 2, 0.0f},
        {"00:41:15, two cycles", Engine::DateTime(2026, 1, 1, 0, 41, 15), 4, 2, 1, 2, 0.5f},
        {"one look", Engine::DateTime(2026, 1, 1, 5, 20, 0), 1, 1, 0, 0, 0.3333f},
        {"the hour does not count", Engine::DateTime(2026, 1, 1, 17, 7, 30), 4, 1, 0, 1, 0.5f},
    };
    for (const Case& c : cases) {
        const WorldVariationsBehaviour::Phase phase = WorldVariationsBehaviour::PhaseAt(c.utc, c.count, c.cycles);
        EXPECT_EQ(phase.from, c.from) << c.at;
        EXPECT_EQ(phase.to, c.to) << c.at;
        // The tolerance lets the table hold rounded factors such as 0.3333 for 20 of 60 minutes.
        EXPECT_NEAR(phase.t, c.t, 1e-3f) << c.at;
    }
}

TEST(WorldVariations, BlendingSkipsTheNameAndClampsTheFactor) {
    Variation result;
    result.Name = "kept";
    // A quarter of the way from 0 to 2 is 0.5, and from red 0 to 0.2 is 0.05. Both inputs carry
    // names of their own, so a copied name would show.
    Variation::Lerp(result, Look(0), Look(2), 0.25f);
    EXPECT_EQ(result.Name, "kept");
    EXPECT_FLOAT_EQ(result.Saturation, 0.5f);
    EXPECT_FLOAT_EQ(result.SmokeColor.r, 0.05f);
    // Unclamped, a factor of 3 would run past the second look and give a saturation of 6.
    Variation::Lerp(result, Look(0), Look(2), 3.0f);
    EXPECT_FLOAT_EQ(result.Saturation, 2.0f);
}

class WorldVariationsTest : public WorldFixture {
protected:
    // Builds the whole scene while the object is inactive, so that the components have their
    // looks, config and materials before they are enabled. The cycle count is left at its default,
    // and the tests' expected values count on one cycle an hour.
    WorldVariationsBehaviour* AddVariations(int count) {
        Engine::GameObject* object = Engine::GameObject::Create("Variations");
        object->SetActive(false);
        world = Engine::BuiltInShaders::World();
        worldMaterial = std::make_shared<Engine::Material>(world, "Ground");
        unlit = std::make_shared<Engine::Material>(Engine::BuiltInShaders::Unlit(), "Sign");
        sky = std::make_shared<Engine::Material>(Engine::BuiltInShaders::Sky(), "Sky");
        smoke = std::make_shared<Engine::Material>(Engine::BuiltInShaders::Particle(), "Smoke");
        mountains = std::make_shared<Engine::Material>(world, "Mountains");
        auto* config = object->AddComponent<Doze_Material_Config>();
        // The list deliberately mixes a material that has the blended properties, one that lacks
        // them and an empty entry; writing must get past the last two.
        config->Materials = {worldMaterial, unlit, nullptr};
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        // The pitch of 50 is to be replaced by the blended angle, while the heading of 30 must
        // survive.
        sun->GetTransform()->SetLocalEulerAngles({50, 30, 0});
        light = sun->AddComponent<Engine::Light>();
        auto* variations = object->AddComponent<WorldVariationsBehaviour>();
        for (int i = 0; i < count; ++i) {
            variations->Variations.push_back(Look(i));
        }
        variations->MaterialConfig = config;
        variations->WorldDirectionalLight = light;
        variations->SkyMaterial = sky;
        variations->SmokeMaterial = smoke;
        variations->MountainsMaterial = mountains;
        variations->MountainsFogDistance = 900.0f;
        object->SetActive(true);
        return variations;
    }

    std::shared_ptr<const Engine::Shader> world;
    std::shared_ptr<Engine::Material> worldMaterial, unlit, sky, smoke, mountains;
    // Null until AddVariations has run.
    Engine::Light* light = nullptr;
};

TEST_F(WorldVariationsTest, TheBlendReachesEveryMaterialTheSunAndTheSky) {
    // 7:30 is half of the first 15-minute slot, so each blended value should lie midway between
    // looks 0 and 1.
    clock.Set(Engine::DateTime(2026, 1, 1, 0, 7, 30));
    AddVariations(4);
    Frames(1);
    EXPECT_NEAR(worldMaterial->GetFloat("_Saturation"), 0.5f, 1e-3f) << "halfway from look 0 to look 1";
    EXPECT_FALSE(unlit->HasProperty("_Saturation"));
    EXPECT_FLOAT_EQ(unlit->GetFloat("_Saturation"), 0.0f) << "a material without the property is skipped";
    EXPECT_NEAR(sky->GetFloat("_MiddlePosition"), 0.05f, 1e-3f);
    EXPECT_NEAR(smoke->GetColor("_BaseColor").r, 0.05f, 1e-3f);
    // The fog distance is a setting of the behaviour, not part of a look, so it arrives unblended.
    EXPECT_FLOAT_EQ(mountains->GetFloat("_FogDistance"), 900.0f);
    const glm::vec3 sunAngles = light->GetTransform()->LocalEulerAngles();
    // Midway between the light angles 0 and 10 of the two looks.
    EXPECT_NEAR(sunAngles.x, 5.0f, 1e-2f);
    EXPECT_NEAR(sunAngles.y, 30.0f, 1e-2f) << "the sun keeps its heading";

    clock.Set(Engine::DateTime(2026, 1, 1, 0, 15, 0));
    Frames(1);
    EXPECT_NEAR(worldMaterial->GetFloat("_Saturation"), 1.0f, 1e-3f) << "look 1 unblended";
}

TEST_F(WorldVariationsTest, ASingleLookHoldsAllDay) {
    AddVariations(1);
    // These minutes give different blend factors, but both ends of the blend are look 0, so the
    // result stays at 0. The world shader's own default saturation is 1, so reading 0 also proves
    // that the value was written.
    for (int minute : {0, 17, 44}) {
        clock.Set(Engine::DateTime(2026, 1, 1, 3, minute, 0));
        Frames(1);
        EXPECT_FLOAT_EQ(worldMaterial->GetFloat("_Saturation"), 0.0f);
    }
}

// Writes what the test gives it, including values no shader takes.
class TestConfig final : public MultiMaterialConfig {
public:
    // Hands out the public list itself, so a test must fill it before enabling the object.
    const std::vector<ShaderValueField>& GetFieldsAndValues() override { return fields; }
    std::vector<ShaderValueField> fields;
};

TEST_F(WorldVariationsTest, AValueOfAnotherKindIsRefusedAndTheRestWritten) {
    auto material = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World(), "Ground");
    Engine::GameObject* object = Engine::GameObject::Create("Config");
    object->SetActive(false);
    auto* config = object->AddComponent<TestConfig>();
    config->Materials = {material};
    // The integer 3 is refused because the property takes a float, and the empty value is refused
    // too. They stand among valid entries to show that a refusal doesn't stop the later writes.
    config->fields = {{"_Saturation", 3}, {"_ToneCorrection", 0.8f}, {"_FogColorFar", {}},
                      {"_GrassWorldOrigin", glm::vec3(1, 2, 3)}, {"_MainTex", Engine::Texture::White()}};
    object->SetActive(true);  // enabling writes
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Unsupported value type!", "Unsupported value type!"}));
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 1.0f) << "the shader's default stays";
    EXPECT_FLOAT_EQ(material->GetFloat("_ToneCorrection"), 0.8f);
    // A three-part vector is stored in a four-part property with w set to 0.
    EXPECT_EQ(material->GetVector("_GrassWorldOrigin"), glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(material->GetTexture("_MainTex"), Engine::Texture::White().get());
}

TEST(MaterialUtils, GuardedReadsAndWritesLeaveMissingThingsAlone) {
    auto material = std::make_shared<Engine::Material>(Engine::BuiltInShaders::Unlit(), "Sign");
    // The last argument is the fallback, returned both for a null material and for a property the
    // shader lacks.
    EXPECT_FLOAT_EQ(Utils::MaterialUtils::GetMaterialValue(nullptr, "_Saturation", 7.0f), 7.0f);
    EXPECT_FLOAT_EQ(Utils::MaterialUtils::GetMaterialValue(material.get(), "_Saturation", 7.0f), 7.0f);
    Utils::MaterialUtils::SetMaterialValue(material.get(), "_Saturation", 2.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Saturation"), 0.0f);
    // The cast selects the overload for a list of materials; the call passes if a null list is
    // tolerated.
    Utils::MaterialUtils::SetMaterialValue(static_cast<const Utils::MaterialList*>(nullptr), "_BaseColor",
                                           Engine::Color::Black());
    Utils::MaterialUtils::SetMaterialValue(material.get(), "_BaseColor", Engine::Color(0.5f, 0, 0, 1));
    EXPECT_FLOAT_EQ(material->GetColor("_BaseColor").r, 0.5f);
}

TEST_F(WorldFixture, GrassGetsItsAnchorAndTheFlatViewDirections) {
    auto grass = std::make_shared<Engine::Material>(Engine::BuiltInShaders::World(), "Grass");
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Camera");
    // Looking down at the ground ahead: only its heading counts.
    cameraObject->GetTransform()->SetLocalRotation(Engine::Math::Euler(40, 0, 0));
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    Engine::GameObject* anchor = Engine::GameObject::Create("Anchor");
    anchor->GetTransform()->SetLocalPosition({4, 0, -2});
    auto* layer = Engine::GameObject::Create("Grass")->AddComponent<Game::Presentation::Rendering::ParallaxGrassBehaviour>();
    layer->GrassAnchor = anchor->GetTransform();
    layer->GrassMaterial = grass;
    layer->MainCamera = camera;
    layer->SetSpeed(5.0f);
    Frames(2);
    EXPECT_EQ(grass->GetVector("_GrassWorldOrigin"), glm::vec4(4, 0, -2, 0));
    // The camera is pitched by 40 degrees, so its raw forward has a vertical part and a z of only
    // about 0.77. Expecting z 1 and y 0 shows that the direction is flattened and then brought
    // back to unit length.
    const glm::vec4 forward = grass->GetVector("_GrassForwardDirection");
    const glm::vec4 right = grass->GetVector("_GrassRightDirection");
    EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    // For a forward of +Z the material receives -X as its right direction, so the sign matters
    // here.
    EXPECT_NEAR(right.x, -1.0f, 1e-4f);
    EXPECT_NEAR(layer->GetTransform()->LocalPosition().z, -1.0f, 1e-4f) << "5 a second for two 0.1 s frames";
}

}  // namespace
