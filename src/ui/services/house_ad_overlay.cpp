/*
 * Builds a canvas with an ad card and draws what the kit tells it to. Build creates the widgets
 * once, hides them and registers the overlay with the kit; ShowAd then starts a run,
 * SetSecondsLeft places the train, bar and countdown, and HideAd hides the card again. The overlay
 * keeps no clock of its own: the picture follows from _length and the seconds passed in. The close
 * button calls the kit rather than hiding anything itself.
 */
#include "ui/services/house_ad_overlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/services/overlay_widgets.h"

namespace Game::UI::Services {
namespace {

namespace Colour = OverlayPalette;

constexpr glm::vec2 kCardSize{900.0f, 1240.0f};
constexpr glm::vec2 kStageSize{780.0f, 520.0f};
constexpr float kBarWidth = 700.0f;
constexpr float kTrainLength = 420.0f;
// One crossing of the stage every 2.5 s: two in a five-second ad.
constexpr double kCrossingSeconds = 2.5;

}  // namespace

HouseAdOverlay* HouseAdOverlay::Create(Kits::HouseAdKit& kit) {
    Engine::GameObject* root = CreateOverlayCanvas("HouseAdOverlay");
    // The canvas comes back inactive. The root is switched on once here, and showing or hiding the
    // ad switches just its Content child.
    root->SetActive(true);
    auto* overlay = root->AddComponent<HouseAdOverlay>();
    overlay->Build(kit);
    return overlay;
}

void HouseAdOverlay::Build(Kits::HouseAdKit& kit) {
    _kit = &kit;
    Engine::Transform* root = GetTransform();
    Engine::UI::RectTransform* content = StretchedRect("Content", root);
    _content = content->GetGameObject();
    AddPanel(content, Colour::kShade);

    Engine::UI::RectTransform* card = CentredRect("Card", content->GetTransform(), {0.0f, 0.0f}, kCardSize);
    AddPanel(card, Colour::kCard);
    Engine::Transform* at = card->GetTransform();
    AddLabel(CentredRect("Title", at, {0.0f, 540.0f}, {800.0f, 90.0f}), "Dozeline Express", 64.0f, Colour::kInk, true);
    AddLabel(CentredRect("Subtitle", at, {0.0f, 460.0f}, {800.0f, 60.0f}), "All aboard the night line!", 38.0f,
             Colour::kInkSoft);

    // The clip: a sky, hills, a track and a train of three wagons crossing it.
    Engine::UI::RectTransform* stage = CentredRect("Stage", at, {0.0f, 110.0f}, kStageSize);
    AddPanel(stage, {0.13f, 0.19f, 0.36f, 1.0f});
    stage->GetGameObject()->AddComponent<Engine::UI::RectMask2D>();  // the train enters and leaves at the edges
    Engine::Transform* onStage = stage->GetTransform();
    AddPanel(CentredRect("Moon", onStage, {250.0f, 170.0f}, {80.0f, 80.0f}), {0.98f, 0.93f, 0.72f, 1.0f});
    AddPanel(CentredRect("Hills", onStage, {0.0f, -130.0f}, {kStageSize.x, 160.0f}), {0.16f, 0.34f, 0.25f, 1.0f});
    AddPanel(CentredRect("Track", onStage, {0.0f, -190.0f}, {kStageSize.x, 14.0f}), {0.35f, 0.27f, 0.20f, 1.0f});
    // The parts of the train are children of this rectangle, so moving it moves them all. Its y of
    // -145 is repeated in SetSecondsLeft and has to match.
    _train = CentredRect("Train", onStage, {0.0f, -145.0f}, {kTrainLength, 80.0f});
    Engine::Transform* train = _train->GetTransform();
    AddPanel(CentredRect("Locomotive", train, {150.0f, 5.0f}, {120.0f, 90.0f}), {0.78f, 0.20f, 0.18f, 1.0f});
    AddPanel(CentredRect("Lamp", train, {205.0f, 20.0f}, {14.0f, 20.0f}), Colour::kAccent);
    AddPanel(CentredRect("Wagon1", train, {10.0f, 0.0f}, {130.0f, 70.0f}), {0.28f, 0.45f, 0.70f, 1.0f});
    AddPanel(CentredRect("Wagon2", train, {-140.0f, 0.0f}, {130.0f, 70.0f}), {0.85f, 0.62f, 0.20f, 1.0f});

    _countdown = AddLabel(CentredRect("Countdown", at, {0.0f, -250.0f}, {800.0f, 80.0f}), "", 52.0f, Colour::kInk,
                          true);
    Engine::UI::RectTransform* bar = CentredRect("Bar", at, {0.0f, -330.0f}, {kBarWidth, 26.0f});
    AddPanel(bar, {0.82f, 0.78f, 0.70f, 1.0f});
    _progress = CentredRect("Progress", bar->GetTransform(), {0.0f, 0.0f}, {0.0f, 26.0f});
    // Anchor and pivot sit at the left edge, so a larger width grows the bar to the right instead
    // of from its middle.
    _progress->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    _progress->SetPivot({0.0f, 0.5f});
    AddPanel(_progress, Colour::kGo);
    _rewardGranted = AddLabel(CentredRect("RewardGranted", at, {0.0f, -450.0f}, {800.0f, 80.0f}), "Reward granted!",
                              56.0f, Colour::kGo, true);
    _rewardGranted->GetGameObject()->SetActive(false);

    _close = AddButton("Close", at, {390.0f, 560.0f}, {90.0f, 90.0f}, Colour::kInkSoft, "X");
    _close->OnClick().AddPersistentListener([this] {
        if (_kit != nullptr) {
            _kit->Close();
        }
    });
    _content->SetActive(false);
    // Comes last because the view methods use the widget pointers without checking them.
    kit.SetView(this);
}

void HouseAdOverlay::ShowAd(const std::string& placementName, double lengthSeconds) {
    _length = lengthSeconds;
    // Forces the countdown text to be rebuilt even when the new ad starts at the same second the
    // last one showed.
    _shownSeconds = -1;
    _rewardGranted->GetGameObject()->SetActive(false);
    _content->SetActive(true);
    SetSecondsLeft(lengthSeconds);
}

void HouseAdOverlay::SetSecondsLeft(double secondsLeft) {
    // In a five-second ad with 3.75 s left, 1.25 s are played: the train is halfway at x = 0, the
    // bar is a quarter full at 175 and the countdown says 4.
    const double played = _length - secondsLeft;
    const double crossing = std::fmod(played, kCrossingSeconds) / kCrossingSeconds;
    const float span = kStageSize.x + kTrainLength;
    // At the start of a crossing the centre is at -600, which puts the front of the 420-long train
    // at -390, exactly the left edge of the stage.
    _train->SetAnchoredPosition({static_cast<float>(-span * 0.5 + span * crossing), -145.0f});
    // An ad of no length counts as fully played, which avoids dividing by zero.
    const double share = _length > 0.0 ? played / _length : 1.0;
    _progress->SetSizeDelta({static_cast<float>(kBarWidth * std::clamp(share, 0.0, 1.0)), 26.0f});
    // The small subtraction keeps a value such as 4.0000001 from being rounded up to 5.
    const int seconds = static_cast<int>(std::ceil(secondsLeft - 1e-6));
    if (seconds != _shownSeconds) {
        _shownSeconds = seconds;
        _countdown->SetText(seconds > 0 ? fmt::format("Reward in {} s", seconds) : "");
    }
}

void HouseAdOverlay::ShowRewardGranted() {
    _rewardGranted->GetGameObject()->SetActive(true);
}

void HouseAdOverlay::HideAd() {
    _content->SetActive(false);
}

bool HouseAdOverlay::Visible() const {
    return _content != nullptr && _content->ActiveSelf();
}

const std::string& HouseAdOverlay::CountdownText() const {
    return _countdown->GetText();
}

// Cuts the link both ways: the kit is left without a view, and the null _kit keeps the close
// listener from calling it afterwards.
void HouseAdOverlay::OnDestroy() {
    if (_kit != nullptr) {
        _kit->SetView(nullptr);
        _kit = nullptr;
    }
}

}  // namespace Game::UI::Services
