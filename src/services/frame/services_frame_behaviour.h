// Moves the outside services on once a frame, on the main thread: the web requests' transfers and
// their callbacks, the house ad's clip and the desktop store's answers. Each may be absent.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class HttpClient;
}

namespace Kits {
class DesktopStoreKit;
class HouseAdKit;
}  // namespace Kits

namespace Game::Behaviour {

class ServicesFrameBehaviour final : public Engine::Component {
public:
    // None is owned; each must outlive this component or be detached first (Attach with nulls).
    void Attach(Engine::HttpClient* http, Kits::HouseAdKit* houseAd, Kits::DesktopStoreKit* store);

protected:
    void Update() override;

private:
    Engine::HttpClient* _http = nullptr;
    Kits::HouseAdKit* _houseAd = nullptr;
    Kits::DesktopStoreKit* _store = nullptr;
};

}  // namespace Game::Behaviour
