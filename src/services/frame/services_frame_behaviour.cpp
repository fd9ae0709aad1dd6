/*
 * Drives the attached services in a fixed order each frame: web requests first, then the house ad
 * and the store, both with the same frame time. The null checks let Update run before Attach and
 * after detaching.
 */
#include "services/frame/services_frame_behaviour.h"

#include "engine/net/http_client.h"
#include "engine/scene/time.h"
#include "kits/desktop_store_kit.h"
#include "kits/house_ad_kit.h"

namespace Game::Behaviour {

void ServicesFrameBehaviour::Attach(Engine::HttpClient* http, Kits::HouseAdKit* houseAd,
                                    Kits::DesktopStoreKit* store) {
    _http = http;
    _houseAd = houseAd;
    _store = store;
}

void ServicesFrameBehaviour::Update() {
    const double delta = Engine::Time::DeltaTime();
    if (_http != nullptr) {
        _http->Poll();
    }
    if (_houseAd != nullptr) {
        _houseAd->Update(delta);
    }
    if (_store != nullptr) {
        _store->Update(delta);
    }
}

}  // namespace Game::Behaviour
