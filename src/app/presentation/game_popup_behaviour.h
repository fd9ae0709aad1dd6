// The base of every popup of the game. On top of the popup controller it raises the opened and closed
// events on the context's bus, plays the open and close sounds, fits the panel into the safe area and
// can lock itself open (the tutorial does, while it waits for the player).
//
// The context is shared by every game popup and injected once at start, before any popup opens; the
// slot empties itself when that context is destroyed.
#pragma once

#include <memory>

#include "app/presentation/presentation_context.h"
#include "engine/anim/animator.h"
#include "services/sound/generic_audio_clip.h"
#include "services/sound/sound_manager.h"
#include "ui/popups/on_popup_closed_event.h"
#include "ui/popups/on_popup_opened_event.h"
#include "ui/popups/popup_behaviour.h"
#include "ui/popups/ui_safe_area.h"

namespace Game::Behaviour::UI {

template <typename T>
class GamePopupBehaviour : public Corvane::PopupController::PopupBehaviour {
public:
    // Fit the animated panel into the device's safe area while open.
    bool SafeAreaAwareness = false;
    // False: the popup cannot be closed at all, by buttons, back key or the manager.
    bool TUTORIAL_IsClosable = true;

    static void Inject(T& context) {
        _context = &context;
        _contextLife = context.LifeToken();
    }
    // Null until injected, and again once the injected context has been destroyed.
    static T* Context() { return _contextLife.expired() ? nullptr : _context; }
    static Game::Presentation::PresentationContext* PresentationContext() {
        return dynamic_cast<Game::Presentation::PresentationContext*>(Context());
    }

    // Opens (or keeps open), then announces it, plays the open sound and fits the safe area; these run
    // on every call, also when the popup was already open.
    void OnOpenPopup(const Corvane::PopupController::PopupArgs& args) override {
        PopupBehaviour::OnOpenPopup(args);
        if (T* context = Context()) {
            OnPopupOpenedEvent evt;
            evt.Popup = this;
            context->EventAggregator().Trigger(evt);
        }
        if (auto* presentation = PresentationContext()) {
            presentation->SoundManager().PlayAudioClip(
                Game::Presentation::Managers::GenericAudioClip::popup_open);
        }
        EnableSafeAreaComponent(SafeAreaAwareness);
    }

    // The close hook runs at the start of the close animation, not at its end.
    void OnClosePopup() final {
        if (!TUTORIAL_IsClosable || IsClosing()) {
            return;
        }
        const bool wasVisible = IsVisible();
        PopupBehaviour::OnClosePopup();
        if (!wasVisible) {
            return;  // nothing was open, so nothing closed
        }
        if (T* context = Context()) {
            OnPopupClosedEvent evt;
            evt.Popup = this;
            context->EventAggregator().Trigger(evt);
        }
        if (auto* presentation = PresentationContext()) {
            presentation->SoundManager().PlayAudioClip(
                Game::Presentation::Managers::GenericAudioClip::popup_close);
        }
        OnClose();
    }

    bool IsClosable() const override { return TUTORIAL_IsClosable; }
    void OnBackButtonPressed() override { OnClosePopup(); }

protected:
    // The game popup's own clean-up and its caller's close callback.
    virtual void OnClose() {}

    void EnableSafeAreaComponent(bool flag) {
        Engine::Animator* animator = FindAnimator();
        if (animator == nullptr) {
            return;
        }
        Engine::GameObject* target = animator->GetGameObject();
        if (auto* safeArea = target->template GetComponent<UISafeArea>()) {
            safeArea->SetActive(flag);
        } else if (flag) {
            target->template AddComponent<UISafeArea>();
        }
    }

private:
    static inline T* _context = nullptr;
    // Beside the pointer: the slot empties itself when its context goes.
    static inline std::weak_ptr<const void> _contextLife;
};

}  // namespace Game::Behaviour::UI
