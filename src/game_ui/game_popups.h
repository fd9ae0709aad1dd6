// The options, the tutorial and the reset confirmation: game popups opened by the display.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/presentation/game_popup_behaviour.h"

namespace Engine {
struct Sprite;
}

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Game::Behaviour::UI::Popups::TutorialPopup {

// A picture book that explains the game; previous and next buttons, left through its close buttons.
class TutorialPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    Engine::UI::Image* Screen = nullptr;
    Engine::UI::Button* LeftButton = nullptr;
    Engine::UI::Button* RightButton = nullptr;
    std::vector<const Engine::Sprite*> ScreenSprites;
    // One line under each picture; optional, as are the labels.
    std::vector<std::string> ScreenCaptions;
    Engine::UI::Text* CaptionText = nullptr;
    // "2 / 5" under the picture.
    Engine::UI::Text* PageText = nullptr;
    // Optional: a close key of the popup's, shown on the last picture only, where the next key was.
    Engine::UI::Button* DoneButton = nullptr;

    void Init(std::function<void()> onClose);
    void SetScreen(int index);
    int ScreenIndex() const { return _screenIndex; }

protected:
    void OnClose() override;

private:
    int _screenIndex = 0;
    std::function<void()> _onClose;
};

}  // namespace Game::Behaviour::UI::Popups::TutorialPopup

namespace Game::Behaviour::UI::Popups::OptionsPopup {

// Sound, music and gem-payment confirmation switches, reduced motion and the interface scale, a
// button that replays the tutorial and a hidden button that reveals the debug console on its tenth tap.
class OptionsPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    static constexpr const char* DebugConsoleTag = "DebugConsole";
    static constexpr int DebugTapsNeeded = 10;

    // Each switch is a pair: the "on" button is shown while the setting is off, and the reverse.
    Engine::UI::Button* SoundOn = nullptr;
    Engine::UI::Button* SoundOff = nullptr;
    Engine::UI::Button* MusicOn = nullptr;
    Engine::UI::Button* MusicOff = nullptr;
    Engine::UI::Button* GemConfirmationOn = nullptr;
    Engine::UI::Button* GemConfirmationOff = nullptr;
    Engine::UI::Button* ReducedMotionOn = nullptr;
    Engine::UI::Button* ReducedMotionOff = nullptr;
    Engine::UI::Button* ScaleDown = nullptr;
    Engine::UI::Button* ScaleUp = nullptr;
    Engine::UI::Text* ScaleText = nullptr;
    Engine::UI::Button* Tutorial = nullptr;
    Engine::UI::Button* DebugButton = nullptr;

    void Init(std::function<void()> onClose);
    int DebugButtonClicks() const { return _debugButtonClicks; }

protected:
    void Update() override;
    void OnClose() override;

private:
    static void SetupToggle(Engine::UI::Button* on, Engine::UI::Button* off, bool initialState,
                            std::function<void(bool)> onChange);
    void StepScale(int steps);
    void ShowScale();

    int _debugButtonClicks = 0;
    std::function<void()> _onClose;
    // What the scale keys last showed: a window resized while the options are open changes both.
    int _shownPercent = 0;
    int _shownLargest = 0;
};

}  // namespace Game::Behaviour::UI::Popups::OptionsPopup

namespace Game::Behaviour::UI::Popups::ConfirmPopup {

// "Start a new game? All progress will be lost." Only its confirm button runs the action; its
// cancel and close buttons leave everything as it was.
class ConfirmResetPopupBehaviour final : public GamePopupBehaviour<Game::Presentation::PresentationContext> {
public:
    Engine::UI::Button* ConfirmButton = nullptr;

    void Init(std::function<void()> onConfirm, std::function<void()> onClose);

protected:
    void OnClose() override;

private:
    std::function<void()> _onConfirm;
    std::function<void()> _onClose;
};

}  // namespace Game::Behaviour::UI::Popups::ConfirmPopup
