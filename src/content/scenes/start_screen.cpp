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
constexpr float kBarY = -405.0f;
// How far inside the screen's edges the train starts and stops, as a share of its width.
constexpr float kTrainMargin = 0.06f;

constexpr glm::vec4 kNight{0.06f, 0.09f, 0.19f, 1.0f};
constexpr glm::vec4 kDusk{0.33f, 0.24f, 0.36f, 1.0f};
constexpr glm::vec4 kGlow{0.97f, 0.64f, 0.36f, 1.0f};
constexpr glm::vec4 kFarRange{0.24f, 0.22f, 0.33f, 1.0f};
constexpr glm::vec4 kNearRange{0.13f, 0.14f, 0.22f, 1.0f};
constexpr glm::vec4 kGround{0.09f, 0.11f, 0.15f, 1.0f};
constexpr glm::vec4 kRail{0.70f, 0.66f, 0.62f, 1.0f};
// Where the horizon and the rail lie, as shares of the screen's height.
constexpr float kHorizon = 0.34f;
constexpr float kRailLine = 0.235f;

// A band across the whole screen, from `bottom` to `top` (fractions of its height).
void Band(const Style& ui, Engine::Transform* parent, const char* name, float bottom, float top, glm::vec4 colour) {
    RectTransform* rect = Style::Stretch(name, parent);
    rect->SetAnchorMin({0.0f, bottom});
    rect->SetAnchorMax({1.0f, top});
    ui.AddImage(rect, "ui_white", colour)->SetRaycastTarget(false);
}

// A range of peaks standing on the horizon: squares turned on their corners, their lower halves
// under the ground, as the low-poly mountains of the world.
void Range(const Style& ui, Engine::Transform* parent, const float (*peaks)[2], int count, glm::vec4 colour) {
    for (int i = 0; i < count; ++i) {
        const float side = peaks[i][1];
        RectTransform* peak = Style::Anchored("Peak", parent, {0.5f, kHorizon}, {peaks[i][0], 0.0f}, {side, side});
        peak->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        ui.AddImage(peak, "ui_white", colour)->SetRaycastTarget(false);
    }
}

// The sky fades from night at the top to the last of the sun over the mountains; a track runs
// across the front.
void Landscape(const Style& ui, Engine::Transform* root) {
    constexpr int kSkySteps = 48;
    for (int i = 0; i < kSkySteps; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / kSkySteps;
        const glm::vec4 colour =
            t < 0.6f ? glm::mix(kGlow, kDusk, t / 0.6f) : glm::mix(kDusk, kNight, (t - 0.6f) / 0.4f);
        const float bottom = kHorizon + (1.0f - kHorizon) * static_cast<float>(i) / kSkySteps;
        Band(ui, root, "Sky", bottom, bottom + (1.0f - kHorizon) / kSkySteps + 0.002f, colour);
    }
    constexpr float kFar[][2] = {{-900.0f, 300.0f}, {-610.0f, 380.0f}, {-250.0f, 260.0f}, {90.0f, 420.0f},
                                 {430.0f, 300.0f},  {760.0f, 360.0f},  {1010.0f, 280.0f}};
    constexpr float kNear[][2] = {{-760.0f, 220.0f}, {-430.0f, 170.0f}, {-120.0f, 240.0f}, {250.0f, 180.0f},
                                  {600.0f, 230.0f},  {900.0f, 190.0f}};
    Range(ui, root, kFar, 7, kFarRange);
    Range(ui, root, kNear, 6, kNearRange);
    Band(ui, root, "Ground", 0.0f, kHorizon, kGround);
    Band(ui, root, "Ballast", kRailLine - 0.03f, kRailLine + 0.004f, glm::vec4(0.17f, 0.17f, 0.20f, 1.0f));
    for (int i = 0; i < 40; ++i) {
        RectTransform* sleeper = Style::Anchored("Sleeper", root, {0.0f, kRailLine - 0.012f},
                                                 {24.0f + 49.0f * static_cast<float>(i), 0.0f}, {16.0f, 22.0f});
        ui.AddImage(sleeper, "ui_white", glm::vec4(0.29f, 0.23f, 0.18f, 1.0f))->SetRaycastTarget(false);
    }
    Band(ui, root, "Rail", kRailLine - 0.002f, kRailLine + 0.002f, kRail);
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
        // Read from the cache while this screen's first frame is drawn; the first step takes it.
        _thumbnails->ReadAhead();
        // The game scenes wait for the pictures, as a scene waits for its assets; the screens find them ready.
        Engine::SceneManager::AddLoadingWork([thumbnails = _thumbnails] { return thumbnails->Step(kPicturesPerFrame); });
    }
    // The game scene's build ends the frame whose picture is the start screen's last: full by then.
    _loadedToken = Engine::SceneManager::SubscribeSceneLoaded([this](Engine::Scene& scene, Engine::LoadSceneMode) {
        if (scene.Name() == GameScenes::kGameScene) {
            Show(1.0f);
        }
    });
    Show(kStartShare);
}

void StartScreenBehaviour::OnDestroy() {
    if (_loadedToken != 0) {
        Engine::SceneManager::UnsubscribeSceneLoaded(_loadedToken);
        _loadedToken = 0;
    }
}

void StartScreenBehaviour::Update() {
    const float step = kGlidePerSecond * std::max(Engine::Time::DeltaTime(), 0.0f);
    Show(std::min(TargetProgress(), _shown + step));
}

void StartScreenBehaviour::Show(float progress) {
    _shown = std::max(_shown, std::clamp(progress, 0.0f, 1.0f));
    if (BarFill != nullptr) {
        BarFill->SetFillAmount(_shown);
    }
    if (Train != nullptr) {
        // From just inside the left edge of the screen to just inside the right one.
        const glm::vec2 anchor(kTrainMargin + (1.0f - 2.0f * kTrainMargin) * _shown, kRailLine);
        Train->SetAnchorMin(anchor);
        Train->SetAnchorMax(anchor);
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

    // The train rides along the rail as the bar fills.
    RectTransform* train = Style::Anchored("Train", root, {0.0f, kRailLine}, {0.0f, 0.0f}, {120.0f, 120.0f});
    train->SetPivot({0.5f, 0.08f});
    ui.AddImage(train, "icon_train", kLight)->SetRaycastTarget(false);

    const Interface::ProgressBar bar = ui.Bar("LoadingBar", root, {0.0f, kBarY}, kBarSize, kAccent);
    RectTransform* caption = Style::Rect("Caption", root, {0.0f, kBarY - 58.0f}, {kBarSize.x, 50.0f});
    Style::AddText(caption, "Getting the train ready", Interface::TextSize::kBody, kLight, TextAnchor::MiddleCenter);

    auto* screen = canvasObject->AddComponent<StartScreenBehaviour>();
    screen->BarFill = bar.Fill;
    screen->BarLabel = bar.Label;
    screen->Train = train;
    return screen;
}

}  // namespace Content
