// The sample offer's scene component: opens the offer popup when its scene starts.
#pragma once

#include "engine/scene/component.h"

namespace Game::Presentation::UI::Popups::EmptyPopup {

class OfferSampleBehaviour final : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Game::Presentation::UI::Popups::EmptyPopup
