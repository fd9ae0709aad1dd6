// Where every screen sends its short messages ("Not enough gems", ...): the one floating notification
// in use. Global on purpose, like the notification it points at; the notification registers itself
// when it is made and leaves the slot when it is destroyed, so the slot never dangles.
#pragma once

#include <string>

class FloatingNotificationTextBehaviour;

class FloatingNotificationTextProvider {
public:
    FloatingNotificationTextProvider() = delete;

    // Shows text for duration seconds on the active notification; with none, logs an error and drops it.
    static void ShowText(const std::string& text, float duration);

    // The last one registered wins; null empties the slot.
    static void RegisterBehaviour(FloatingNotificationTextBehaviour* behaviour) { active = behaviour; }
    // Empties the slot when it holds behaviour.
    static void UnregisterBehaviour(const FloatingNotificationTextBehaviour* behaviour) {
        if (active == behaviour) {
            active = nullptr;
        }
    }
    static FloatingNotificationTextBehaviour* Active() { return active; }

private:
    static inline FloatingNotificationTextBehaviour* active = nullptr;
};
