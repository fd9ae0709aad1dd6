/*
 * Drives three popups: a tutorial that pages through pictures, the options, and a confirmation for
 * a reset. Each takes its callbacks in Init, wires its buttons there after removing old listeners,
 * and hands control back from OnClose. Callbacks are moved out of their member before they run, so
 * each runs at most once per Init. The options write most settings through as they are changed,
 * but copy the sound and music switches to the warehouse model when they close.
 */
#include "game_ui/game_popups.h"

#include <fmt/format.h>

#include "camera/camera_behaviour.h"
#include "camera/motion_preference.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/log.h"
#include "game_ui/interface_scale_behaviour.h"
#include "game_ui/ui_text.h"
#include "model/game_model_context.h"
#include "model/warehouse_model.h"
#include "services/sound/music_manager.h"
#include "services/sound/sound_manager.h"
#include "ui/popups/popup_manager.h"

namespace Game::Behaviour::UI::Popups::TutorialPopup {

using Game::Presentation::UI::SetLabel;
using Game::Presentation::UI::SetShown;

// The buttons step relative to the current picture at the moment of the tap, and SetScreen does
// the clamping, so no handler checks for the ends.
void TutorialPopupBehaviour::Init(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    if (LeftButton != nullptr) {
        LeftButton->OnClick().RemoveAllListeners();
        LeftButton->OnClick().AddListener([this] { SetScreen(_screenIndex - 1); });
    }
    if (RightButton != nullptr) {
        RightButton->OnClick().RemoveAllListeners();
        RightButton->OnClick().AddListener([this] { SetScreen(_screenIndex + 1); });
    }
    SetScreen(0);
}

// Takes any index and clamps it to the pictures. With 5 pictures, index 5 becomes 4: previous and
// done are shown, next is hidden and the page reads "5 / 5". With a single picture only done is
// shown.
void TutorialPopupBehaviour::SetScreen(int index) {
    const int count = static_cast<int>(ScreenSprites.size());
    // Must return before the clamp, whose upper bound would be -1, and before the picture is read.
    // Done stays shown as a way out.
    if (count == 0) {
        Corvane::Common::Log::Error("The tutorial has no pictures", "TutorialPopupBehaviour");
        SetShown(LeftButton, false);
        SetShown(RightButton, false);
        SetShown(DoneButton, true);
        return;
    }
    _screenIndex = std::clamp(index, 0, count - 1);
    SetShown(LeftButton, _screenIndex > 0);
    SetShown(RightButton, _screenIndex < count - 1);
    SetShown(DoneButton, _screenIndex == count - 1);
    if (Screen != nullptr) {
        Screen->SetSprite(ScreenSprites[static_cast<size_t>(_screenIndex)]);
    }
    SetLabel(PageText, fmt::format("{} / {}", _screenIndex + 1, count));
    // There may be fewer captions than pictures, so the index is checked against the captions' own
    // size.
    const auto caption = static_cast<size_t>(_screenIndex);
    SetLabel(CaptionText, caption < ScreenCaptions.size() ? std::string_view(ScreenCaptions[caption]) : "");
}

void TutorialPopupBehaviour::OnClose() {
    if (_onClose) {
        // The member is emptied before the call, so a callback that closes or reopens this popup
        // finds no stale one to run again.
        auto onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
}

}  // namespace Game::Behaviour::UI::Popups::TutorialPopup

namespace Game::Behaviour::UI::Popups::OptionsPopup {

using Game::Presentation::UI::InterfaceScaleBehaviour;
using Game::Presentation::UI::SetKeyInteractable;
using Game::Presentation::UI::SetLabel;
using Game::Presentation::UI::SetShown;

namespace {

// Null when there is no model or it is of another type; the options need the concrete context for
// its preferences.
Game::Model::GameModelContext* Model() {
    return dynamic_cast<Game::Model::GameModelContext*>(Game::Presentation::UI::GameModel());
}

// Null when no object carries the tag or the tagged one has no camera behaviour.
Game::Behaviour::CameraBehaviour* SceneCamera() {
    Engine::GameObject* camera = Engine::GameObject::FindWithTag("MainCamera");
    return camera != nullptr ? camera->GetComponent<Game::Behaviour::CameraBehaviour>() : nullptr;
}

}  // namespace

// Each button asks for a fixed value instead of flipping the current one, so a repeated tap on the
// same button asks for the same state again.
void OptionsPopupBehaviour::SetupToggle(Engine::UI::Button* on, Engine::UI::Button* off, bool initialState,
                                        std::function<void(bool)> onChange) {
    SetShown(on, !initialState);
    SetShown(off, initialState);
    if (on != nullptr) {
        on->OnClick().RemoveAllListeners();
        on->OnClick().AddListener([onChange] { onChange(true); });
    }
    if (off != nullptr) {
        off->OnClick().RemoveAllListeners();
        off->OnClick().AddListener([onChange] { onChange(false); });
    }
}

// Can run again on the same popup: listeners are replaced, the scale is shown anew and the debug
// taps start from zero. Without a presentation context the sound and music switches stay unwired;
// without a model the gem and motion ones do.
void OptionsPopupBehaviour::Init(std::function<void()> onClose) {
    _onClose = std::move(onClose);
    auto* presentation = PresentationContext();
    Game::Model::GameModelContext* model = Model();
    if (presentation != nullptr) {
        SetupToggle(SoundOn, SoundOff, presentation->SoundManager().Enabled(),
                    [presentation](bool value) { presentation->SoundManager().SetEnabled(value); });
        SetupToggle(MusicOn, MusicOff, presentation->MusicManager().Enabled(),
                    [presentation](bool value) { presentation->MusicManager().SetEnabled(value); });
    }
    if (model != nullptr) {
        SetupToggle(GemConfirmationOn, GemConfirmationOff, model->WarehouseModel().ConfirmGemPayments(),
                    [model](bool value) { model->WarehouseModel().SetConfirmGemPayments(value); });
        Game::Presentation::Camera::MotionPreference motion(model->Prefs());
        SetupToggle(ReducedMotionOn, ReducedMotionOff, motion.ReducedMotion(), [model](bool value) {
            // Built again inside the handler because the one above is a local that ends with this
            // block. The preference is set first, then the camera in the scene is told, so the
            // change shows at once.
            Game::Presentation::Camera::MotionPreference(model->Prefs()).SetReducedMotion(value);
            if (auto* camera = SceneCamera()) {
                camera->SetReducedMotion(value);
            }
        });
    }
    if (ScaleDown != nullptr) {
        ScaleDown->OnClick().RemoveAllListeners();
        ScaleDown->OnClick().AddListener([this] { StepScale(-1); });
    }
    if (ScaleUp != nullptr) {
        ScaleUp->OnClick().RemoveAllListeners();
        ScaleUp->OnClick().AddListener([this] { StepScale(1); });
    }
    ShowScale();
    if (Tutorial != nullptr) {
        Tutorial->OnClick().RemoveAllListeners();
        Tutorial->OnClick().AddListener([this] {
            // Fetched at the tap, not captured, so a context missing by then is simply skipped.
            auto* context = PresentationContext();
            if (context == nullptr) {
                return;
            }
            auto* tutorial = context->PopupManager()
                                 .Open<Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour>();
            if (tutorial != nullptr) {
                // Leaving the tutorial leaves the options too.
                tutorial->Init([this] { OnClosePopup(); });
            }
        });
    }
    _debugButtonClicks = 0;
    if (DebugButton != nullptr) {
        DebugButton->OnClick().RemoveAllListeners();
        DebugButton->OnClick().AddListener([this] {
            // Taps 1 to 9 only count; the tenth and every later one go on to look for the console.
            if (++_debugButtonClicks < DebugTapsNeeded) {
                return;
            }
            Engine::GameObject* console = Engine::GameObject::FindWithTag(DebugConsoleTag);
            auto* canvas = console != nullptr ? console->GetComponent<Engine::UI::Canvas>() : nullptr;
            if (canvas == nullptr) {
                Corvane::Common::Log::Warning("No object tagged DebugConsole with a canvas",
                                              "OptionsPopupBehaviour");
                return;
            }
            canvas->SetEnabled(true);
        });
    }
}

// Steps by 10 % from the applied scale. With a choice of 150 held at 120, one step down gives 110;
// counting from the choice would give 140, still be held at 120, and the key would seem dead.
void OptionsPopupBehaviour::StepScale(int steps) {
    InterfaceScaleBehaviour* scale = InterfaceScaleBehaviour::Active();
    if (scale == nullptr) {
        return;
    }
    // From what the player sees: a choice the window holds back steps down from where it is held.
    scale->SetPercent(scale->AppliedPercent() + steps * InterfaceScaleBehaviour::kStepPercent);
    if (Game::Model::GameModelContext* model = Model()) {
        // Stores the choice after SetPercent has clamped it, not the applied value. Without a
        // model the new scale still applies but is not kept.
        InterfaceScaleBehaviour::StorePercent(model->Prefs(), scale->Percent());
    }
    ShowScale();
}

// Refreshes the label and both keys together and remembers the two numbers for Update to compare.
// Without an active scale it shows 100 %.
void OptionsPopupBehaviour::ShowScale() {
    InterfaceScaleBehaviour* scale = InterfaceScaleBehaviour::Active();
    const int percent = scale != nullptr ? scale->AppliedPercent() : InterfaceScaleBehaviour::kDefaultPercent;
    const int largest = scale != nullptr ? scale->LargestPercent() : InterfaceScaleBehaviour::kMaxPercent;
    _shownPercent = percent;
    _shownLargest = largest;
    SetLabel(ScaleText, fmt::format("{} %", percent));
    SetKeyInteractable(ScaleDown, percent > InterfaceScaleBehaviour::kMinPercent);
    // Up to the largest that fits the window's shape: beyond it the display would overlap itself.
    SetKeyInteractable(ScaleUp, percent < largest);
}

void OptionsPopupBehaviour::Update() {
    GamePopupBehaviour::Update();
    const InterfaceScaleBehaviour* scale = InterfaceScaleBehaviour::Active();
    // Both are compared because a resize can move the limit while the applied scale stays: at 100
    // %, a limit falling from 150 to 100 must turn the up key off.
    if (scale != nullptr && (scale->AppliedPercent() != _shownPercent || scale->LargestPercent() != _shownLargest)) {
        ShowScale();
    }
}

// Reads the switches back from the sound and music managers, which the toggles changed directly,
// and copies them to the warehouse model before the owner's callback runs.
void OptionsPopupBehaviour::OnClose() {
    auto* presentation = PresentationContext();
    if (presentation != nullptr && presentation->GameModel() != nullptr) {
        auto& warehouse = presentation->GameModel()->WarehouseModel();
        warehouse.SetSoundEnabled(presentation->SoundManager().Enabled());
        warehouse.SetMusicEnabled(presentation->MusicManager().Enabled());
    }
    if (_onClose) {
        auto onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
}

}  // namespace Game::Behaviour::UI::Popups::OptionsPopup

namespace Game::Behaviour::UI::Popups::ConfirmPopup {

// Two separate callbacks: onConfirm runs only after the confirm button, onClose whichever way the
// popup closes.
void ConfirmResetPopupBehaviour::Init(std::function<void()> onConfirm, std::function<void()> onClose) {
    _onConfirm = std::move(onConfirm);
    _onClose = std::move(onClose);
    if (ConfirmButton != nullptr) {
        ConfirmButton->OnClick().RemoveAllListeners();
        ConfirmButton->OnClick().AddListener([this] {
            // A tap while the popup is already closing must not start the reset.
            if (IsClosing()) {
                return;
            }
            // Taken into a local before closing, because OnClose empties the member and the action
            // would be lost.
            auto onConfirm = std::move(_onConfirm);
            _onConfirm = nullptr;
            OnClosePopup();
            if (onConfirm) {
                onConfirm();
            }
        });
    }
}

void ConfirmResetPopupBehaviour::OnClose() {
    // Drops an unconfirmed action, so it cannot run at a later opening.
    _onConfirm = nullptr;
    if (_onClose) {
        auto onClose = std::move(_onClose);
        _onClose = nullptr;
        onClose();
    }
}

}  // namespace Game::Behaviour::UI::Popups::ConfirmPopup
