/*
 * Lays a fixed interface over RenderTestScene's world, to exercise text, sliced, simple and filled
 * images, masking and layout. Build creates the world first, then a canvas scaled by height, and
 * hangs BuildPanel on its left and BuildList on its right. Both place their parts through Box,
 * which counts from the parent's top-left corner, and dress them with AddImage and AddLabel. The
 * sprites come from one atlas that MakeAtlas paints in memory on first use and Atlas keeps.
 */
#include "showcase/test_scenes/ui_test_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "showcase/test_scenes/render_test_scene.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/sprite/sprite_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace Engine {

namespace {

using UI::Image;
using UI::RectTransform;
using UI::Text;
using UI::TextAnchor;

constexpr int kPanelSide = 48;
constexpr int kPanelRadius = 14;
constexpr int kCircleSide = 64;
// Panel and disc lie side by side: 48 + 64 = 112 pixels wide and 64 high. The 16 rows that the
// panel leaves over in its columns stay transparent.
constexpr int kAtlasWidth = kPanelSide + kCircleSide;
constexpr int kAtlasHeight = kCircleSide;

// Coverage of a rounded rectangle at a pixel centre, smoothed over one pixel.
float RoundedCoverage(float x, float y, float side, float radius) {
    // Clamping finds the nearest point of the inner core, the rectangle left after taking the
    // radius off each side. With side 48 and radius 14, the corner pixel (0.5, 0.5) is 19.1 from
    // (14, 14), which gives 0; the edge pixel (0.5, 24) is 13.5 from (14, 24), which gives 1. The
    // side must be at least twice the radius, or the clamp bounds cross.
    const float cx = std::clamp(x, radius, side - radius);
    const float cy = std::clamp(y, radius, side - radius);
    const float distance = std::hypot(x - cx, y - cy);
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

// A white rounded panel with a lighter rim (nine-sliced) and a white disc, side by side.
std::shared_ptr<const SpriteAtlas> MakeAtlas() {
    auto texture = std::make_shared<SpriteTexture>();
    texture->Name = "UiTestAtlas";
    texture->Width = kAtlasWidth;
    texture->Height = kAtlasHeight;
    texture->Pixels.assign(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
    auto put = [&](int x, int y, float shade, float alpha) {
        // Rows are packed without padding, four bytes a pixel, so the offset is (y * 112 + x) * 4.
        uint8_t* p = &texture->Pixels[(static_cast<std::size_t>(y) * kAtlasWidth + x) * 4];
        const auto byte = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        // Colour is stored unmultiplied by alpha: a half-covered edge pixel keeps its full shade
        // and only its alpha drops.
        p[0] = p[1] = p[2] = byte(shade);
        p[3] = byte(alpha);
    };
    for (int y = 0; y < kPanelSide; ++y) {
        for (int x = 0; x < kPanelSide; ++x) {
            const float outer = RoundedCoverage(x + 0.5f, y + 0.5f, kPanelSide, kPanelRadius);
            // The same shape moved in by 3 pixels on each side, its radius cut by 3 so that the
            // two outlines stay parallel. Outside it the shade is 0.8, inside it 1.0, which leaves
            // a rim 3 pixels wide. Along the middle of the left side, x = 2 gives 0 and x = 3
            // gives 1.
            const float inner = RoundedCoverage(x + 0.5f - 3, y + 0.5f - 3, kPanelSide - 6, kPanelRadius - 3);
            put(x, y, 0.8f + 0.2f * inner, outer);
        }
    }
    for (int y = 0; y < kCircleSide; ++y) {
        for (int x = 0; x < kCircleSide; ++x) {
            const float r = kCircleSide * 0.5f;
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            // The fade runs from full at distance 31 to nothing at 32, so the disc ends at the
            // edge of its 64-pixel square and does not spill into the panel's columns.
            put(kPanelSide + x, y, 1.0f, std::clamp(r - d, 0.0f, 1.0f));
        }
    }
    Sprite panel;
    panel.Name = "Panel";
    panel.Texture = texture;
    panel.Rect = {0, 0, kPanelSide, kPanelSide};
    // The border of 16 covers the corner radius of 14 and 2 pixels more, so the curves stay in the
    // fixed corners. The middle 16 by 16 pixels are what stretches.
    panel.Border = {kPanelRadius + 2, kPanelRadius + 2, kPanelRadius + 2, kPanelRadius + 2};
    Sprite circle;
    circle.Name = "Circle";
    circle.Texture = texture;
    circle.Rect = {kPanelSide, 0, kCircleSide, kCircleSide};
    return std::make_shared<SpriteAtlas>("UiTestAtlas", texture, std::vector<Sprite>{panel, circle});
}

// Built once: images point at its sprites for as long as the program runs.
const SpriteAtlas& Atlas() {
    // The static pointer keeps the sprites alive after the scene is gone; a local atlas would
    // leave the images pointing at freed sprites.
    static const std::shared_ptr<const SpriteAtlas> atlas = MakeAtlas();
    return *atlas;
}

// A rectangle hung from the parent's top-left corner: position and size in reference pixels.
RectTransform* Box(Transform* parent, const char* name, glm::vec2 topLeft, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetLayer(GameObject::kUiLayer);
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors sit on the parent's top-left corner, so the size delta is the size itself. The
    // interface's y points up, hence the sign change: a top left of (60, 60) becomes the anchored
    // position (60, -60).
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({topLeft.x, -topLeft.y});
    rect->SetSizeDelta(size);
    return rect;
}

// Adds the image to the rectangle's own object. The sprite name must be one that MakeAtlas gave,
// "Panel" or "Circle"; null leaves the image without a sprite, as the bar's fill does.
Image* AddImage(RectTransform* rect, const char* sprite, Color colour,
                Image::Type type = Image::Type::Sliced) {
    auto* image = rect->GetGameObject()->AddComponent<Image>();
    image->SetSprite(sprite == nullptr ? nullptr : Atlas().GetSprite(sprite));
    image->SetType(type);
    image->SetColour({colour.r, colour.g, colour.b, colour.a});
    return image;
}

Text* AddLabel(RectTransform* rect, const std::string& value, float size,
               TextAnchor alignment = TextAnchor::UpperLeft) {
    auto* label = rect->GetGameObject()->AddComponent<Text>();
    label->SetText(value);
    label->SetFontSize(size);
    label->SetAlignment(alignment);
    return label;
}

// Child positions count from the panel's corner, not the canvas's: the title at (40, 30) lands at
// (100, 90) on the canvas. The panel ends at x 840 and the list starts at 1280, so the world shows
// between them.
void BuildPanel(Transform* canvas) {
    RectTransform* panel = Box(canvas, "Panel", {60, 60}, {780, 860});
    AddImage(panel, "Panel", Color(0.10f, 0.12f, 0.18f, 0.90f));
    Transform* at = panel->GetTransform();

    AddLabel(Box(at, "Title", {40, 30}, {700, 70}), "Dozeline Depot", 56)->SetFontStyle(UI::FontStyle::Bold);
    AddLabel(Box(at, "Stats", {40, 110}, {700, 50}),
             "Level <color=#FFD54A>12</color> \u2022 Coal <color=#7CFC8A>+35</color>/min", 34);
    Text* blurb = AddLabel(Box(at, "Blurb", {40, 170}, {700, 200}),
                           "The locomotive pulls its wagons of timber, coal, steel, oil and goods "
                           "down the line\u2026 upgrades cost materials \u00d7 time \u2212 nothing more. "
                           "Caf\u00e9 au lait, s'il vous pla\u00eet!",
                           30);
    blurb->SetWrap(true);
    blurb->SetColour({0.85f, 0.88f, 0.95f, 1.0f});

    RectTransform* button = Box(at, "Button", {40, 400}, {340, 96});
    AddImage(button, "Panel", Color(0.22f, 0.62f, 0.33f, 1.0f));
    button->GetGameObject()->AddComponent<UI::Button>();
    RectTransform* buttonLabel = Box(button->GetTransform(), "Label", {0, 0}, {340, 96});
    AddLabel(buttonLabel, "Upgrade \u2192", 38, TextAnchor::MiddleCenter)->SetFontStyle(UI::FontStyle::Bold);

    RectTransform* dial = Box(at, "Timer", {430, 400}, {96, 96});
    AddImage(dial, "Circle", Color(0.05f, 0.05f, 0.08f, 0.9f), Image::Type::Simple);
    // Inset by 8 on each side, 8 + 80 + 8 = 96, so the dark disc stays visible as a ring. The fill
    // of 0.3 covers 108 of 360 degrees.
    Image* sweep = AddImage(Box(dial->GetTransform(), "Sweep", {8, 8}, {80, 80}), "Circle",
                            Color(1.0f, 0.78f, 0.25f, 1.0f), Image::Type::Filled);
    sweep->SetFillMethod(Image::FillMethod::Radial360);
    sweep->SetFillAmount(0.3f);
    AddLabel(Box(at, "TimerText", {545, 400}, {200, 96}), "29:59", 34, TextAnchor::MiddleLeft);

    RectTransform* bar = Box(at, "Bar", {40, 540}, {700, 44});
    AddImage(bar, "Panel", Color(0.03f, 0.03f, 0.05f, 0.9f));
    Image* fill = AddImage(Box(bar->GetTransform(), "Fill", {4, 4}, {692, 36}), nullptr,
                           Color(0.95f, 0.55f, 0.15f, 1.0f), Image::Type::Filled);
    // Matches the "65 / 100" label below; the two are set separately, so change them together.
    fill->SetFillAmount(0.65f);
    AddLabel(Box(bar->GetTransform(), "Value", {0, 0}, {700, 44}), "65 / 100 mi", 26,
             TextAnchor::MiddleCenter);

    // These three share one rectangle on purpose: only the alignment keeps them apart, so an error
    // in it shows as overlapping or misplaced text.
    AddLabel(Box(at, "Left", {40, 610}, {700, 60}), "Upper left", 26, TextAnchor::UpperLeft);
    AddLabel(Box(at, "Centre", {40, 610}, {700, 60}), "Middle centre", 26, TextAnchor::MiddleCenter);
    AddLabel(Box(at, "Right", {40, 610}, {700, 60}), "Lower right", 26, TextAnchor::LowerRight);
    AddLabel(Box(at, "Small", {40, 700}, {700, 120}),
             "Small print at 18: 0123456789 \u20ac \u2605 \u2713 \u2190\u2191\u2193 "
             "\u00c5\u00c9\u00d1\u00d6\u00dc\u00df",
             18)
        ->SetWrap(true);
}

void BuildList(Transform* canvas) {
    constexpr int kEntries = 10;
    constexpr float kEntryHeight = 84.0f;
    constexpr float kSpacing = 10.0f;
    RectTransform* view = Box(canvas, "List", {1280, 60}, {560, 620});
    AddImage(view, "Panel", Color(0.10f, 0.12f, 0.18f, 0.90f));
    RectTransform* viewport = Box(view->GetTransform(), "Viewport", {20, 20}, {520, 580});
    viewport->GetGameObject()->AddComponent<UI::RectMask2D>();
    // Scrolled a little, so the first and the last visible entries are cut by the mask.
    RectTransform* content =
        Box(viewport->GetTransform(), "Content", {0, 0}, {520, kEntries * (kEntryHeight + kSpacing)});
    // Replaces the position Box gave. Positive y moves the content up by 45, so the viewport shows
    // 45 to 625 of it. Entries repeat every 94: the first spans 0 to 84 and loses its top 45, the
    // seventh spans 564 to 648 and loses its bottom 23, and the eighth starts at 658, out of
    // sight.
    content->SetAnchoredPosition({0.0f, 45.0f});
    auto* layout = content->GetGameObject()->AddComponent<UI::VerticalLayoutGroup>();
    layout->SetSpacing(kSpacing);
    const char* goods[] = {"timber", "coal", "steel", "oil", "goods"};
    for (int i = 0; i < kEntries; ++i) {
        // The entries are all created at (0, 0); the layout group on the content stacks them, so
        // only their size matters here.
        RectTransform* entry = Box(content->GetTransform(), "Entry", {0, 0}, {520, kEntryHeight});
        AddImage(entry, "Panel",
                 i % 2 == 0 ? Color(0.25f, 0.32f, 0.50f, 1.0f) : Color(0.30f, 0.27f, 0.45f, 1.0f));
        // The five goods repeat after five entries, and the amount runs from 2 to 11.
        const std::string text = "Wagon #" + std::to_string(i + 1) + " \u2014 <color=#FFD54A>" +
                                 goods[i % 5] + "</color> \u00d7" + std::to_string(2 + i);
        AddLabel(Box(entry->GetTransform(), "Label", {24, 0}, {480, kEntryHeight}), text, 32,
                 TextAnchor::MiddleLeft);
    }
}

}  // namespace

void UiTestScene::Register() {
    if (!SceneManager::IsRegistered(kName)) {
        SceneManager::RegisterScene(std::string(kName), &UiTestScene::Build);
    }
}

void UiTestScene::Build(Scene& scene) {
    // Comes first because it supplies the camera, the light and the world behind the interface;
    // nothing here creates them.
    RenderTestScene::Build(scene);
    GameObject* root = GameObject::Create("Canvas");
    root->SetLayer(GameObject::kUiLayer);
    auto* canvas = root->AddComponent<UI::Canvas>();
    auto* scaler = root->AddComponent<UI::CanvasScaler>();
    scaler->SetReferenceResolution({kReferenceWidth, kReferenceHeight});
    // A match of 1 scales by height alone: a screen 720 high gives 720 / 1080, or two thirds. The
    // list ends at x 1840, so the screen must be at least 1840 / 1080 times as wide as it is high
    // to show all of it.
    scaler->SetMatchWidthOrHeight(1.0f);
    canvas->Refresh();
    BuildPanel(root->GetTransform());
    BuildList(root->GetTransform());
}

}  // namespace Engine
