// The small popups the shop opens, as laid out: the new vehicle with its rarity and flourish, the
// gems received, the gem payment confirmation and a pack's rarity chances.
#pragma once

#include "engine/scene/template.h"

namespace Content::Interface {
class Style;
}

namespace Content {

class RewardPopupsLayout {
public:
    RewardPopupsLayout() = delete;

    static Engine::Template ItemRewardTemplate(const Interface::Style& ui);
    static Engine::Template RewardReceivedTemplate(const Interface::Style& ui);
    static Engine::Template GemConfirmationTemplate(const Interface::Style& ui);
    static Engine::Template RarityChancesTemplate(const Interface::Style& ui);
};

}  // namespace Content
