#include "showcase/services/services_scenes.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "kits/desktop_store_kit.h"
#include "kits/house_ad_kit.h"
#include "services/frame/services_frame_behaviour.h"
#include "showcase/test_scenes/render_test_scene.h"
#include "ui/services/house_ad_overlay.h"
#include "ui/services/purchase_dialog.h"

namespace Game::Showcase {
namespace {

// Kept for the whole process: the scenes' views point at them, and a scene may be loaded again.
Kits::HouseAdKit& HouseAd() {
    static Kits::HouseAdKit kit;
    return kit;
}

Kits::DesktopStoreKit& Store() {
    // With no delay before the store is ready, one update of zero seconds is enough to connect it
    // while the scene is being built.
    static Kits::DesktopStoreKit kit(Kits::StoreKitSettings{.ReadyDelaySeconds = 0.0});
    return kit;
}

// A listener that only lets the store connect; the picture needs nothing else.
struct QuietListener final : Kits::IStoreListener {
    void OnInitialized(Kits::IStoreController&, Kits::IExtensionProvider&) override {}
    void OnInitializeFailed(Kits::InitializationFailureReason) override {}
    Kits::PurchaseProcessingResult ProcessPurchase(const Kits::Product&) override {
        return Kits::PurchaseProcessingResult::Complete;
    }
    void OnPurchaseFailed(const Kits::Product&, Kits::PurchaseFailureReason) override {}
};

// Each caller attaches its own kit to the behaviour and passes null for the services its scene
// does not use.
Game::Behaviour::ServicesFrameBehaviour* AddDriver() {
    return Engine::GameObject::Create("Services")->AddComponent<Game::Behaviour::ServicesFrameBehaviour>();
}

}  // namespace

void ServicesScenes::Register() {
    if (!Engine::SceneManager::IsRegistered(std::string(kHouseAdName))) {
        Engine::SceneManager::RegisterScene(std::string(kHouseAdName), &ServicesScenes::BuildHouseAd);
    }
    if (!Engine::SceneManager::IsRegistered(std::string(kPurchaseDialogName))) {
        Engine::SceneManager::RegisterScene(std::string(kPurchaseDialogName), &ServicesScenes::BuildPurchaseDialog);
    }
}

void ServicesScenes::BuildHouseAd(Engine::Scene& scene) {
    Engine::RenderTestScene::Build(scene);
    Kits::HouseAdKit& kit = HouseAd();
    UI::Services::HouseAdOverlay::Create(kit);
    AddDriver()->Attach(nullptr, &kit, nullptr);
    kit.Init("5d0e1e7a", {"rewardedVideo"});
    // The kit is shared between loads, so an ad from an earlier load could still be open here.
    kit.Close();  // a picture taken twice starts from the same place
    kit.ShowRewardedVideo("DefaultRewardedVideo");
}

void ServicesScenes::BuildPurchaseDialog(Engine::Scene& scene) {
    // Static because the store it is given to lives for the whole process; a local listener would
    // be gone after this function.
    static QuietListener listener;
    Engine::RenderTestScene::Build(scene);
    Kits::DesktopStoreKit& store = Store();
    UI::Services::PurchaseDialog::Create(store);
    store.Initialize(listener, {"pack_1", "pack_2", "pack_3"});
    store.Update(0.0);
    // The update above has to come first, so that the store is connected. The id must be among
    // those given to Initialize, since the result of WithId is dereferenced at once.
    store.InitiatePurchase(*store.WithId("pack_2"));
    AddDriver()->Attach(nullptr, nullptr, &store);
}

}  // namespace Game::Showcase
