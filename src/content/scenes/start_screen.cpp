#include "content/scenes/start_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/presentation/presentation_context.h"
#include "content/interface/interface_style.h"
#include "content/scenes/game_scenes.h"
#include "content/world/vehicle_templates.h"
#include "content/world/vehicle_thumbnails.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/context_behavior.h"
#include "model/i_game_model_context.h"

namespace Content {

namespace {

using Engine::UI::RectTransform;
using Engine::UI::TextAnchor;
using Interface::Palette::kAccent;
using Interface::Palette::kLight;
using Interface::Style;

// Over the game's own canvases during the one frame both are there.
constexpr int kSortOrder = 100;
constexpr glm::vec2 kBarSize{960.0f, 46.0f};
constexpr float kBarY = -250.0f;

constexpr glm::vec4 kNight{0.07f, 0.10f, 0.18f, 1.0f};
constexpr glm::vec4 kDusk{0.30f, 0.22f, 0.30f, 1.0f};
constexpr glm::vec4 kGlow{0.96f, 0.62f, 0.34f, 1.0f};
constexpr glm::vec4 kHills{0.10f, 0.13f, 0.17f, 1.0f};
constexpr glm::vec4 kRail{0.62f, 0.60f, 0.58f, 1.0f};

// A band across the whole screen, from `bottom` to `top` (fractions of its height).
void Band(const Style& ui, Engine::Transform* parent, const char* name, float bottom, float top, glm::vec4 colour) {
    RectTransform* rect = Style::Stretch(name, parent);
    rect->SetAnchorMin({0.0f, bottom});
    rect->SetAnchorMax({1.0f, top});
    ui.AddImage(rect, "ui_white", colour)->SetRaycastTarget(false);
}

// The sky fades from night at the top to the last of the sun over the hills, with a track in front.
void Landscape(const Style& ui, Engine::Transform* root) {
    constexpr int kSkySteps = 12;
    for (int i = 0; i < kSkySteps; ++i) {
        const float t = static_cast<float>(i) / (kSkySteps - 1);
        const glm::vec4 colour = t < 0.7f ? glm::mix(kGlow, kDusk, t / 0.7f) : glm::mix(kDusk, kNight, (t - 0.7f) / 0.3f);
        const float bottom = 0.30f + 0.70f * static_cast<float>(i) / kSkySteps;
        Band(ui, root, "Sky", bottom, bottom + 0.70f / kSkySteps + 0.002f, colour);
    }
    // Rolling hills: overlapping rounded panels standing on the horizon.
    constexpr float kHillX[] = {-820.0f, -430.0f, -60.0f, 330.0f, 760.0f};
    constexpr float kHillHeight[] = {150.0f, 210.0f, 120.0f, 190.0f, 140.0f};
    for (int i = 0; i < 5; ++i) {
        RectTransform* hill =
            Style::Anchored("Hill", root, {0.5f, 0.30f}, {kHillX[i], 0.0f}, {620.0f, kHillHeight[i] * 2.0f});
        ui.AddImage(hill, "ui_round_button", kHills)->SetRaycastTarget(false);
    }
    Band(ui, root, "Ground", 0.0f, 0.30f, kHills);
    Band(ui, root, "Ballast", 0.205f, 0.235f, glm::vec4(0.20f, 0.20f, 0.22f, 1.0f));
    for (int i = 0; i < 40; ++i) {
        RectTransform* sleeper =
            Style::Anchored("Sleeper", root, {0.0f, 0.22f}, {24.0f + 49.0f * static_cast<float>(i), 0.0f}, {16.0f, 26.0f});
        ui.AddImage(sleeper, "ui_white", glm::vec4(0.30f, 0.24f, 0.18f, 1.0f))->SetRaycastTarget(false);
    }
    Band(ui, root, "Rail", 0.2265f, 0.2295f, kRail);
}

}  // namespace

float StartScreenBehaviour::TargetProgress() const {
    if (Engine::SceneManager::IsLoaded(GameScenes::kGameScene)) {
        return 1.0f;
    }
    const float made = _thumbnails != nullptr ? _thumbnails->Progress() : 1.0f;
    return kStartShare + (kMadeShare - kStartShare) * made;
}

void StartScreenBehaviour::Awake() {
    auto* context = Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    if (context != nullptr && context->GameModel() != nullptr) {
        const Game::Model::Definitions& definitions = context->GameModel()->Definitions();
        World::VehicleTemplates::Register(definitions);
        _thumbnails = std::make_shared<World::VehicleThumbnails>(definitions, Engine::IRenderer::Current());
        // The game scenes wait for the pictures, as a scene waits for its assets; the screens find them ready.
        Engine::SceneManager::AddLoadingWork([thumbnails = _thumbnails] { return thumbnails->Step(kPicturesPerFrame); });
    }
    Show(kStartShare);
}

void StartScreenBehaviour::Update() {
    const float target = TargetProgress();
    const float step = kGlidePerSecond * std::max(Engine::Time::DeltaTime(), 0.0f);
    Show(std::min(target, _shown + step));
}

void StartScreenBehaviour::Show(float progress) {
    _shown = std::max(_shown, std::clamp(progress, 0.0f, 1.0f));
    if (BarFill != nullptr) {
        BarFill->SetFillAmount(_shown);
    }
    const int percent = static_cast<int>(std::floor(_shown * 100.0f));
    // The text is rebuilt only when the number changes.
    if (BarLabel != nullptr && percent != _shownPercent) {
        _shownPercent = percent;
        BarLabel->SetText(std::to_string(percent) + " %");
    }
}

StartScreenBehaviour* StartScreen::Build() {
    const Style ui;
    Engine::GameObject* canvasObject = Engine::GameObject::Create(std::string(kRootName));
    canvasObject->SetLayer(Engine::GameObject::kUiLayer);
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Engine::UI::Canvas>()->SetSortOrder(kSortOrder);
    canvasObject->AddComponent<Engine::UI::CanvasScaler>();
    Engine::Transform* root = canvasObject->GetTransform();

    Landscape(ui, root);

    RectTransform* title = Style::Rect("Title", root, {0.0f, 150.0f}, {1400.0f, 200.0f});
    Style::AddText(title, std::string(kTitle), 150.0f, kLight, TextAnchor::MiddleCenter, true);
    RectTransform* tagline = Style::Rect("Tagline", root, {0.0f, 30.0f}, {1400.0f, 60.0f});
    Style::AddText(tagline, "The train runs while you rest", Interface::TextSize::kTitle * 0.75f, kAccent,
                   TextAnchor::MiddleCenter);

    const Interface::ProgressBar bar = ui.Bar("LoadingBar", root, {0.0f, kBarY}, kBarSize, kAccent);
    RectTransform* caption = Style::Rect("Caption", root, {0.0f, kBarY - 60.0f}, {kBarSize.x, 50.0f});
    Style::AddText(caption, "Getting the train ready", Interface::TextSize::kBody, kLight, TextAnchor::MiddleCenter);

    auto* screen = canvasObject->AddComponent<StartScreenBehaviour>();
    screen->BarFill = bar.Fill;
    screen->BarLabel = bar.Label;
    return screen;
}

}  // namespace Content
