/*
 * Passes each message straight to the registered notification; nothing is queued here for one that
 * registers later.
 */
#include "ui/helpers/floating_notification_text_provider.h"

#include "framework/log.h"
#include "ui/helpers/floating_notification_text_behaviour.h"

void FloatingNotificationTextProvider::ShowText(const std::string& text, float duration) {
    if (active == nullptr) {
        Corvane::Common::Log::Error("There is no FloatingNotificationText assigned");
        return;
    }
    active->ShowText(text, duration);
}
