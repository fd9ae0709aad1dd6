/*
 * Checks how a material stores values against the properties its shader declares, and which of
 * those values reach the slots handed to drawing. Most tests build a fresh material on one small
 * four-property shader, write through the typed setters, then compare the getters with
 * DeclaredValues. Values under undeclared names stay readable but must not touch the slots. The
 * rest covers the shader itself: duplicate declarations, inserting a define into source text, and
 * the property names and types the built-in shaders must offer. No test needs a window or a GL
 * context.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/render/built_in_shaders.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Shader;
using Engine::ShaderProperty;
using Engine::ShaderPropertyType;

// Declares one property of each type. The order matters, because tests index the slots by it: 0 is
// _Gloss, 1 is _Tint, 2 is _Wind and 3 is _MainTex. The defaults of _Gloss and _Tint are not zero,
// so a default can be told from an unset value.
std::shared_ptr<const Shader> TestShader() {
    return std::make_shared<Shader>(
        "Test",
        std::vector<ShaderProperty>{{"_Gloss", ShaderPropertyType::Float, glm::vec4(0.25f, 0, 0, 0)},
                                    {"_Tint", ShaderPropertyType::Color, glm::vec4(1, 0, 0, 1)},
                                    {"_Wind", ShaderPropertyType::Vector, glm::vec4(0)},
                                    {"_MainTex", ShaderPropertyType::Texture, glm::vec4(1)}},
        "", "");
}

TEST(Material, HasPropertyAnswersFromTheShader) {
    Material material(TestShader());
    EXPECT_TRUE(material.HasProperty("_Gloss"));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_FALSE(material.HasProperty("_Saturation"));
    // Setting a value does not declare it.
    material.SetFloat("_Saturation", 0.5f);
    // The answer must stay the same after the write, so callers can use HasProperty to ask what
    // the shader supports, whatever has been stored.
    EXPECT_FALSE(material.HasProperty("_Saturation"));
}

TEST(Material, DeclaredPropertiesStartAtTheShaderDefaults) {
    Material material(TestShader());
    EXPECT_FLOAT_EQ(material.GetFloat("_Gloss"), 0.25f);
    EXPECT_EQ(material.GetColor("_Tint"), Color(1, 0, 0, 1));
    // A texture property has a vector default too, but the getter still gives null until a texture
    // is set.
    EXPECT_EQ(material.GetTexture("_MainTex"), nullptr);
    // Reading a name that is neither declared nor set gives zero or a default colour; it does not
    // throw.
    EXPECT_FLOAT_EQ(material.GetFloat("_Unknown"), 0.0f);
    EXPECT_EQ(material.GetColor("_Unknown"), Color());
}

TEST(Material, ValuesReadBackAndReachTheShaderSlots) {
    Material material(TestShader());
    auto texture = std::make_shared<Engine::Texture>(2, 2);
    material.SetFloat("_Gloss", 0.75f);
    material.SetColor("_Tint", Color(0.1f, 0.2f, 0.3f, 0.4f));
    material.SetVector("_Wind", glm::vec4(1, 2, 3, 0));
    material.SetTexture("_MainTex", texture);

    EXPECT_FLOAT_EQ(material.GetFloat("_Gloss"), 0.75f);
    EXPECT_EQ(material.GetColor("_Tint"), Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(material.GetVector("_Wind"), glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(material.GetTexture("_MainTex"), texture.get());

    // Slots follow the order of declaration. A float sits in x of its vector, a colour fills r, g,
    // b, a as x, y, z, w, and a texture is held beside the value.
    const auto& slots = material.DeclaredValues();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_FLOAT_EQ(slots[0].value.x, 0.75f);
    EXPECT_EQ(slots[1].value, glm::vec4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(slots[2].value, glm::vec4(1, 2, 3, 0));
    EXPECT_EQ(slots[3].texture, texture);
}

TEST(Material, UndeclaredOrMismatchedValuesNeverReachTheShader) {
    Material material(TestShader());
    // Plain auto drops the reference, so this is a copy taken before the writes. A reference would
    // show the later state, and the loop below would compare the slots with themselves.
    const auto before = material.DeclaredValues();
    material.SetFloat("_FogDistance", 40.0f);
    // A float written under a colour's name is a different property.
    material.SetFloat("_Tint", 9.0f);

    EXPECT_FLOAT_EQ(material.GetFloat("_FogDistance"), 40.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_Tint"), 9.0f);
    // The float 9 and the colour live under the same name without meeting: the colour is still the
    // shader's red default.
    EXPECT_EQ(material.GetColor("_Tint"), Color(1, 0, 0, 1));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(material.DeclaredValues()[i].value, before[i].value) << i;
    }
}

// Both directions are checked: a vector written to a colour property reads back as a colour, and a
// colour written to a vector property reads back as a vector.
TEST(Material, ColoursAndVectorsShareOneSlot) {
    Material material(TestShader());
    material.SetVector("_Tint", glm::vec4(0.5f, 0.25f, 0.0f, 1.0f));
    EXPECT_EQ(material.GetColor("_Tint"), Color(0.5f, 0.25f, 0.0f, 1.0f));
    material.SetColor("_Wind", Color(1, 1, 0, 0));
    EXPECT_EQ(material.GetVector("_Wind"), glm::vec4(1, 1, 0, 0));
}

TEST(Material, EveryChangeMovesTheVersionSoTheGpuCopyIsRefreshed) {
    Material material(TestShader());
    const uint64_t start = material.Version();
    material.SetFloat("_Gloss", 1.0f);
    const uint64_t afterFloat = material.Version();
    // The texture was already null, and the version must still move: a set counts as a change even
    // when the value stays the same.
    material.SetTexture("_MainTex", nullptr);
    EXPECT_GT(afterFloat, start);
    EXPECT_GT(material.Version(), afterFloat);
}

TEST(Material, ACopyIsIndependentWhileASharedOneIsTheSame) {
    auto shared = std::make_shared<Material>(TestShader());
    std::shared_ptr<Material> user1 = shared, user2 = shared;
    // Copied before the write, so it must keep the red default while both shared pointers see the
    // green set through one of them.
    Material copy(*shared);
    user1->SetColor("_Tint", Color(0, 1, 0, 1));
    EXPECT_EQ(user2->GetColor("_Tint"), Color(0, 1, 0, 1));
    EXPECT_EQ(copy.GetColor("_Tint"), Color(1, 0, 0, 1));
}

// The constructor refuses a null shader, so a material that exists has declarations to answer
// from.
TEST(Material, NeedsAShader) {
    EXPECT_THROW(Material(nullptr), std::invalid_argument);
}

TEST(Shader, RejectsAPropertyDeclaredTwice) {
    // The two types differ on purpose: the name alone makes the clash, since properties are looked
    // up by name.
    const std::vector<ShaderProperty> twice = {{"_A", ShaderPropertyType::Float, {}},
                                               {"_A", ShaderPropertyType::Color, {}}};
    EXPECT_THROW(Shader("Twice", twice, "", ""), std::invalid_argument);
}

// GLSL wants the version directive ahead of the other directives, so the define cannot simply be
// put in front. The last case has no line break after the version, and one must be added or the
// define would run into that line.
TEST(Shader, ADefineGoesRightAfterTheVersionLine) {
    struct Case {
        const char* source;
        const char* expected;
    };
    const Case cases[] = {
        {"#version 300 es\nvoid main() {}\n", "#version 300 es\n#define UNTEXTURED\nvoid main() {}\n"},
        {"#version 300 es\n", "#version 300 es\n#define UNTEXTURED\n"},
        {"#version 300 es", "#version 300 es\n#define UNTEXTURED\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Shader::WithDefine(c.source, Shader::kUntexturedDefine), c.expected) << c.source;
    }
}

// The steps build on one material. The undeclared _Other texture stays set to the end, so the
// final false also shows that it still does not count once _MainTex is cleared.
TEST(Material, SamplesAnyTextureOnlyForARealImageInADeclaredSlot) {
    Material material(TestShader());
    EXPECT_FALSE(material.SamplesAnyTexture()) << "nothing set";
    material.SetTexture("_MainTex", Engine::Texture::White());
    EXPECT_FALSE(material.SamplesAnyTexture()) << "white reads as no texture";
    material.SetTexture("_Other", std::make_shared<Engine::Texture>(2, 2));
    EXPECT_FALSE(material.SamplesAnyTexture()) << "a name the shader does not declare is never sampled";
    material.SetTexture("_MainTex", std::make_shared<Engine::Texture>(2, 2));
    EXPECT_TRUE(material.SamplesAnyTexture());
    material.SetTexture("_MainTex", nullptr);
    EXPECT_FALSE(material.SamplesAnyTexture()) << "taken away again";
}

// The names the world look and the day cycle write are the contract with our shaders.
TEST(BuiltInShaders, DeclareTheWorldContract) {
    struct Case {
        std::shared_ptr<const Shader> shader;
        const char* name;
        ShaderPropertyType type;
    };
    const Case cases[] = {
        {Engine::BuiltInShaders::World(), "_AmbientLight", ShaderPropertyType::Color},
        {Engine::BuiltInShaders::World(), "_Saturation", ShaderPropertyType::Float},
        {Engine::BuiltInShaders::World(), "_ToneCorrection", ShaderPropertyType::Float},
        {Engine::BuiltInShaders::World(), "_FogColorFar", ShaderPropertyType::Color},
        {Engine::BuiltInShaders::World(), "_FogColorNear", ShaderPropertyType::Color},
        {Engine::BuiltInShaders::World(), "_FogDistance", ShaderPropertyType::Float},
        {Engine::BuiltInShaders::World(), "_BaseColor", ShaderPropertyType::Color},
        {Engine::BuiltInShaders::World(), "_GrassWorldOrigin", ShaderPropertyType::Vector},
        {Engine::BuiltInShaders::World(), "_GrassForwardDirection", ShaderPropertyType::Vector},
        {Engine::BuiltInShaders::World(), "_GrassRightDirection", ShaderPropertyType::Vector},
        {Engine::BuiltInShaders::Sky(), "_TopColor", ShaderPropertyType::Color},
        {Engine::BuiltInShaders::Sky(), "_MiddleColor", ShaderPropertyType::Color},
        {Engine::BuiltInShaders::Sky(), "_HorizonColor", ShaderPropertyType::Color},
        {Engine::BuiltInShaders::Sky(), "_MiddlePosition", ShaderPropertyType::Float},
        {Engine::BuiltInShaders::Particle(), "_BaseColor", ShaderPropertyType::Color},
    };
    for (const Case& c : cases) {
        const int index = c.shader->FindProperty(c.name);
        // A missing name gives a negative index, so this has to stop the test before the index is
        // used on the property list below.
        ASSERT_GE(index, 0) << c.shader->Name() << " " << c.name;
        EXPECT_EQ(c.shader->Properties()[index].type, c.type) << c.name;
    }
    // A name declared by the world shader is not thereby declared by the sky, so each shader
    // answers for its own list.
    EXPECT_FALSE(Engine::BuiltInShaders::Sky()->HasProperty("_Saturation"));
}

}  // namespace
