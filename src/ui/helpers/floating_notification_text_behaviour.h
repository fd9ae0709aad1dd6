// A short message over the screen: shown on top of its siblings, fully opaque for the first three
// quarters of its time, then fading out over the last quarter. Its object stays active, transparent,
// afterwards. One message at a time: a new one replaces it and starts the timing again.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Engine::UI {
class CanvasGroup;
class Text;
}  // namespace Engine::UI

class FloatingNotificationTextBehaviour : public Engine::Component {
public:
    // Registers itself with FloatingNotificationTextProvider: the last one made is the one in use.
    FloatingNotificationTextBehaviour();
    ~FloatingNotificationTextBehaviour() override;

    // Not owned; set by the layout. Either may be missing: that part is then left alone.
    Engine::UI::CanvasGroup* CanvasGroupComponent = nullptr;
    Engine::UI::Text* TextComponent = nullptr;
    // Seconds of engine time.
    float startAt = 0.0f;
    float dieAt = 0.0f;

    // Where engine time stands between startAt and dieAt, 0 .. 1; a message of no time is over at once.
    float NormalizedLifetime() const;

    // Activates its object, sets the text, brings it on top and times it from now.
    void ShowText(const std::string& text, float duration);

protected:
    void Update() override;

private:
    // The fade-out of the last quarter.
    void RefreshAlpha();
};
