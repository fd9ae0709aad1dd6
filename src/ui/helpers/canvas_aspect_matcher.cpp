/*
 * Compares the screen's shape with the scaler's reference once, in Awake, and sets the match to
 * one of its two ends.
 */
#include "ui/helpers/canvas_aspect_matcher.h"

#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/log.h"

namespace Utils {

namespace {

constexpr float kMatchWidth = 0.0f;
constexpr float kMatchHeight = 1.0f;

}  // namespace

void CanvasAspectMatcher::Awake() {
    auto* scaler = GetComponent<Engine::UI::CanvasScaler>();
    if (scaler == nullptr) {
        Corvane::Common::Log::Warning("CanvasAspectMatcher on '" + GetGameObject()->Name() +
                                      "' finds no CanvasScaler");
        return;
    }
    const float screenAspect =
        static_cast<float>(Engine::Screen::Width()) / static_cast<float>(Engine::Screen::Height());
    const glm::vec2 reference = scaler->ReferenceResolution();
    // With a 1080 x 1920 reference (0.5625), a 1200 x 1600 screen (0.75) follows the height and a
    // 1080 x 2400 one (0.45) the width; an equal shape follows the width.
    scaler->SetMatchWidthOrHeight(screenAspect > reference.x / reference.y ? kMatchHeight : kMatchWidth);
}

}  // namespace Utils
