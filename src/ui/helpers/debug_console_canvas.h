// The in-game debug console's place in the scene: the object tagged "DebugConsole", whose canvas starts
// disabled. Enabling that canvas (the options popup does, from its tenth tap on the hidden button)
// shows the console that the developer tools draw; disabling it hides the console again. The canvas
// itself draws nothing: the console is the tools' window.
#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace Engine::UI {
class Canvas;
}

class DebugConsoleCanvas : public Engine::Component {
public:
    static constexpr std::string_view kTag = "DebugConsole";

    // Builds the object: named and tagged "DebugConsole", a disabled canvas and this component. One per
    // scene that offers the console.
    static DebugConsoleCanvas* Create(Engine::Transform* parent = nullptr);

    // The console of the loaded scenes, null when none is there. Global on purpose, like the tag it
    // stands for: the tools ask it once a frame instead of searching the scenes for the tag. Main thread.
    static DebugConsoleCanvas* Current() { return _current; }

    // The object is active and its canvas enabled.
    bool Showing() const;
    // Enables or disables the canvas (what the options popup does through the tag).
    void SetShowing(bool showing);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::UI::Canvas* _canvas = nullptr;
    static inline DebugConsoleCanvas* _current = nullptr;
};
