// The display and its popups in the real game: a new game started through the start-up flow, the
// game scene with its world, and taps injected as fingers on the screen (never finger 0 alone, so a
// second finger is known to work as well as the mouse's).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/flow/flow_fixture.h"
#include "camera/camera_behaviour.h"
#include "camera/motion_preference.h"
#include "content/assets/generated_assets.h"
#include "content/interface/game_interface.h"
#include "engine/audio/audio_mixer.h"
#include "engine/scene/resources.h"
#include "content/scenes/world_scene.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game_ui/game_popups.h"
#include "game_ui/interface_scale_behaviour.h"
#include "game_ui/material_info_list_item_behaviour.h"
#include "game_ui/materials_panel_behaviour.h"
#include "game_ui/power_up_popup_behaviour.h"
#include "engine/scene/time.h"
#include "game_ui/ui_game_canvas_behaviour.h"
#include "game_ui/warehouse_elements.h"
#include "game_ui/warehouse_popup_behaviour.h"
#include "model/boost_data.h"
#include "model/saved_game.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "services/sound/music_manager.h"
#include "services/sound/sound_manager.h"
#include "support/allocation_counter.h"
#include "support/screen_taps.h"
#include "ui/helpers/state_machine_component.h"
#include "ui/popups/popup_manager.h"
#include "world/ai_train_behaviour.h"
#include "world/ai_train_vehicle_behaviour.h"

namespace {

using Game::Model::CargoType;
using Game::Model::ItemPtr;
using Game::Model::StatType;
using Game::Presentation::UI::InterfaceScaleBehaviour;
using Game::Presentation::UI::UIGameCanvasBehaviour;
using Options = Game::Behaviour::UI::Popups::OptionsPopup::OptionsPopupBehaviour;
using Tutorial = Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour;
using ConfirmReset = Game::Behaviour::UI::Popups::ConfirmPopup::ConfirmResetPopupBehaviour;
namespace Warehouse = Game::Presentation::UI::Popups::WarehousePopup;

// The finger that taps use unless a test names another. Finger 0 stands for the mouse.
constexpr int kFinger = 3;

// Plays the game through its own screen: a test starts a game, finds a key by name, taps it and
// lets frames pass before reading the popup, the display or the model. The waits matter, because
// popups take time to close and the display refreshes only now and then.
class GameInterfaceTest : public FlowFixture {
protected:
    GameInterfaceTest() {
        // A 16:9 screen of known size, since the scale limits and the tap positions below depend
        // on it.
        Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
        // A fixed step makes waits exact: 30 frames are one second, so Frames(15) is half a second
        // and Frames(64) about 2.13 s.
        driver->SetFixedStep(1.0 / 30.0, &clock);
        // The game's mixer without its clips: enough for sound to be switchable.
        auto mixer = std::make_shared<Engine::AudioMixer>("GameMixer");
        mixer->ExposeVolume(std::string(Content::GeneratedAssets::kSoundVolume),
                            *mixer->AddGroup(std::string(Content::GeneratedAssets::kSoundGroup)));
        Engine::Resources::Register(std::string(Content::GeneratedAssets::kMixerPath), mixer);
    }
    ~GameInterfaceTest() override {
        // Input and screen are shared by the process, so the next test must not inherit held
        // fingers or a resized window.
        Engine::Input::Reset();
        Engine::Screen::Reset();
    }

    // A new game with its tutorial closed, the display resting.
    void StartAndCloseTutorial() {
        StartGame();
        Frames(3);
        ASSERT_TRUE(Popups().IsVisible<Tutorial>());
        Tap(Key("CloseKey", Popups().Get<Tutorial>()->GetGameObject()));
        // A closing popup stays visible for a while, so its going is checked 20 frames later, two
        // thirds of a second.
        Frames(20);
        ASSERT_FALSE(Popups().IsVisible<Tutorial>());
    }

    static Corvane::PopupController::PopupManager& Popups() { return Presentation()->PopupManager(); }
    static UIGameCanvasBehaviour* Display() { return UIGameCanvasBehaviour::Active(); }

    static Engine::GameObject* Canvas() {
        // Only root objects of the active scene are compared, so a canvas nested below another
        // object is not found.
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
            if (root->Name() == Content::GameInterface::kCanvas) {
                return root;
            }
        }
        return nullptr;
    }

    // The key of that name under root (the whole interface when null), active or not.
    static Engine::UI::Button* Key(const std::string& name, Engine::GameObject* root = nullptr) {
        // Names repeat between popups, CloseKey among them, so callers pass the popup as root to
        // get its own key. The first match is returned, and null when there is none.
        Engine::GameObject* under = root != nullptr ? root : Canvas();
        if (under == nullptr) {
            return nullptr;
        }
        for (auto* button : under->GetComponentsInChildren<Engine::UI::Button>(true)) {
            if (button->GetGameObject()->Name() == name) {
                return button;
            }
        }
        return nullptr;
    }

    void TapAt(glm::vec2 point, int finger = kFinger) { ScreenTaps::TapAt(*driver, point, finger); }
    void Tap(Engine::UI::Button* key, int finger = kFinger) { ScreenTaps::Tap(*driver, key, finger); }

    Warehouse::WarehousePopupBehaviour* OpenWarehouseFromTheDisplay() {
        Tap(Key("Warehouse", Display()->GetGameObject()));
        Frames(15);  // past the short wait before the slot is selected
        auto* popup = Popups().Get<Warehouse::WarehousePopupBehaviour>();
        EXPECT_TRUE(popup->IsVisible());
        return popup;
    }

    ItemPtr StoredWagonWith(StatType stat) {
        auto& train = Model().TrainModel();
        // The generator is not told which stat is wanted, so wagons are drawn until one has it.
        // 400 draws bound the loop; after that the test is marked failed and the caller gets null.
        for (int attempt = 0; attempt < 400; ++attempt) {
            ItemPtr wagon = train.ItemGenerator().GenerateWagon(train.Level(), std::vector<int>{1, 1, 1, 1, 1});
            if (wagon != nullptr && wagon->GetStatValue(stat) != 0) {
                return wagon;
            }
        }
        ADD_FAILURE() << "no wagon with that stat came out";
        return nullptr;
    }

    // What the wagon list holds, once it has taken the last change (lists change at their next update).
    std::vector<ItemPtr> ListedWagons(Warehouse::WarehousePopupBehaviour& popup) {
        Frames(2);
        return popup.WagonsLayout().Items();
    }
    // The cards on screen, once they have joined and faded in (their keys take taps only then).
    std::vector<Warehouse::InfoPanelBase*> SettledCards(Warehouse::CardList& list) {
        Frames(12);
        return list.Shown();
    }
};

TEST_F(GameInterfaceTest, ANewGameOpensTheTutorialAndClosingItShowsTheWorld) {
    StartGame();
    Frames(3);
    Engine::GameObject* world = Display()->World;
    ASSERT_NE(world, nullptr);
    auto* tutorial = Popups().Get<Tutorial>();
    ASSERT_TRUE(tutorial->IsVisible());
    EXPECT_FALSE(world->ActiveSelf()) << "the world hides behind the tutorial";
    EXPECT_TRUE(Display()->DummyCamera->ActiveSelf());
    EXPECT_EQ(tutorial->ScreenSprites.size(), 5u);
    // On the first page there is nothing to go back to and nothing to finish.
    EXPECT_FALSE(Key("Previous", tutorial->GetGameObject())->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Key("Done", tutorial->GetGameObject())->GetGameObject()->ActiveSelf());

    Tap(Key("Next", tutorial->GetGameObject()));
    EXPECT_EQ(tutorial->ScreenIndex(), 1);
    EXPECT_EQ(tutorial->PageText->GetText(), "2 / 5");
    EXPECT_TRUE(Key("Previous", tutorial->GetGameObject())->GetGameObject()->ActiveSelf());
    // Three taps with fingers 3, 4 and 5 lead from index 1 to 4, the last of five pages.
    for (int i = 0; i < 3; ++i) {
        Tap(Key("Next", tutorial->GetGameObject()), kFinger + i);
    }
    EXPECT_EQ(tutorial->ScreenIndex(), 4);
    EXPECT_FALSE(Key("Next", tutorial->GetGameObject())->GetGameObject()->ActiveSelf()) << "the last page";

    // The last page closes with the key where "Next" was (the corner's close key does as well).
    Tap(Key("Done", tutorial->GetGameObject()), 0);
    Frames(20);
    EXPECT_FALSE(tutorial->IsVisible());
    EXPECT_TRUE(world->ActiveSelf());
    EXPECT_FALSE(Display()->DummyCamera->ActiveSelf());
}

TEST_F(GameInterfaceTest, TheRepairAndPowerUpKeysActAndTheDisplayRefreshes) {
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    auto& warehouse = Model().WarehouseModel();
    const int full = train.Durability();
    // The model is changed directly, so the display learns of it at its next refresh. Refreshes
    // come every 13 frames, and waiting 14 is sure to include one.
    warehouse.SetCurrentDurability(full * 0.95);
    Frames(14);
    EXPECT_FALSE(Display()->RepairButton->Interactable()) << "95 % needs no repair yet";
    warehouse.SetCurrentDurability(full * 0.5);
    Frames(14);
    ASSERT_TRUE(Display()->RepairButton->Interactable());
    Tap(Display()->RepairButton, 1);
    EXPECT_NEAR(warehouse.CurrentDurability(), full, 1.0);
    // Read without waiting for the next periodic refresh: the tap itself must bring the new
    // figures. The expected text uses the present durability cut to a whole number.
    EXPECT_EQ(Display()->DurabilityText->GetText(), fmt::format("{} / {}", static_cast<int>(warehouse.CurrentDurability()), full));
    EXPECT_FALSE(Display()->RepairButton->Interactable()) << "refreshed at once";

    EXPECT_FALSE(Display()->LevelUpButton->Interactable());
    EXPECT_FALSE(Display()->PowerUpNotify->ActiveSelf());
    // Seven past the goal, to show that the label stops at the goal: with a goal of 40 the
    // distance is 47 and the text still "40 / 40 mi".
    warehouse.SetCurrentDistance(train.NextLevelDistance() + 7.0);
    Frames(14);
    EXPECT_TRUE(Display()->LevelUpButton->Interactable());
    EXPECT_TRUE(Display()->PowerUpNotify->ActiveSelf());
    EXPECT_EQ(Display()->DistanceText->GetText(),
              fmt::format("{0} / {0} mi", train.NextLevelDistance())) << "capped at the power-up distance";
    EXPECT_FLOAT_EQ(Display()->DistanceProgress->FillAmount(), 1.0f);
    const int level = train.Level();
    Tap(Display()->LevelUpButton);
    Frames(10);
    EXPECT_EQ(train.Level(), level) << "the key asks first";
    auto* powerUp = Popups().Get<Game::Behaviour::UI::Popups::PowerUpPopup::PowerUpPopupBehaviour>();
    ASSERT_TRUE(powerUp->IsVisible());
    // This key raises the level; the one on the display just opened the popup.
    Tap(powerUp->ConfirmButton);
    EXPECT_EQ(train.Level(), level + 1);
    EXPECT_FALSE(Display()->PowerUpNotify->ActiveSelf()) << "the display refreshes on the power-up";
    Frames(20);
    EXPECT_FALSE(powerUp->IsVisible());
}

TEST_F(GameInterfaceTest, AFinishedRepairCrewHidesTheRepairKeyAndEmptiesTheDurabilityText) {
    StartAndCloseTutorial();
    Model().WarehouseModel().ActivateBoost(Game::Model::BoostType::RepairCrew);
    Frames(14);
    // With the boost active the figure gives way to an empty text and a lock, and the boost key
    // takes the place of the repair key.
    EXPECT_EQ(Display()->DurabilityText->GetText(), "");
    EXPECT_FALSE(Display()->RepairButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Display()->DurabilityBoostButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Display()->DurabilityLockIcon->ActiveSelf());
    EXPECT_EQ(Display()->BoostCountText->GetText(), "2") << "the crew just hired cools down";
}

TEST_F(GameInterfaceTest, FiguresReadAsPlayersReadThem) {
    // 12.375 rounds to two decimals, 40.0 drops its empty ones, 0.1 + 0.2 hides the tiny surplus
    // above 0.3 that doubles carry, and minus zero loses its sign.
    struct Case {
        double covered;
        int distance;
        const char* text;
    } cases[] = {
        {12.375, 40, "12.38 / 40 mi"}, {40.0, 40, "40 / 40 mi"}, {0.1 + 0.2, 5, "0.3 / 5 mi"},
        {-0.0, 5, "0 / 5 mi"},         {15.0000011, 20, "15 / 20 mi"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIGameCanvasBehaviour::DistanceLabel(c.covered, c.distance), c.text) << c.covered;
    }
    // The largest span reads as never, zero seconds are left out after hours and minutes, and a
    // negative span is held at zero.
    EXPECT_EQ(UIGameCanvasBehaviour::TimeLabel(Engine::TimeSpan::MaxValue()), "never");
    EXPECT_EQ(UIGameCanvasBehaviour::TimeLabel(Engine::TimeSpan(1, 5, 0)), "1h 5m");
    EXPECT_EQ(UIGameCanvasBehaviour::TimeLabel(Engine::TimeSpan(0, 0, -3)), "0s");
}

TEST_F(GameInterfaceTest, EquippingAStoredWagonIntoTheEmptySlotAddsATabAndKeepsTheSelection) {
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    // A train that can pull one wagon more than it has.
    while (static_cast<int>(train.Wagons().size()) >= train.Power()) {
        // Taken straight out of the train's data until the count is below its power: with power 3
        // and 3 wagons, one goes and 2 remain.
        train.TrainData().Wagons.pop_back();
    }
    // Tabs count from 0, so the old number of wagons is also the index of the empty slot after
    // them.
    const int wagons = static_cast<int>(train.Wagons().size());
    ItemPtr spare = StoredWagonWith(StatType::CargoWood);
    Model().WarehouseModel().AddWagon(spare);

    Warehouse::WarehousePopupBehaviour* popup = OpenWarehouseFromTheDisplay();
    ASSERT_EQ(static_cast<int>(popup->WagonTabs().size()), wagons + 1) << "one empty slot offered";
    Tap(popup->WagonTabs().back()->TabButton);
    EXPECT_EQ(Warehouse::WarehousePopupBehaviour::CurrentSelection(), wagons);
    EXPECT_TRUE(popup->EquippedWagon->EquippedStateMachine->IsStateActive("Empty"));
    EXPECT_EQ(Warehouse::WarehousePopupBehaviour::EquippedItem, nullptr);
    Warehouse::InfoPanelBase* card = nullptr;
    // Finds the card of the spare wagon and checks the arrow on each card along the way; other
    // stored wagons may be listed too.
    for (auto* shown : SettledCards(popup->WagonsLayout())) {
        card = shown->Shown() == spare ? shown : card;
        EXPECT_TRUE(static_cast<Warehouse::WagonInfoPanelBehaviour*>(shown)->ArrowBetter->ActiveSelf())
            << "anything beats an empty slot";
    }
    ASSERT_NE(card, nullptr);
    Tap(card->EquipButton);

    ASSERT_EQ(static_cast<int>(train.Wagons().size()), wagons + 1);
    EXPECT_EQ(train.Wagons().back(), spare);
    // One empty slot is offered again if the train can pull still more. Starting from 2 wagons
    // with power 4, the 3 now equipped leave room, giving 4 tabs; with power 3 the train is full
    // and 3 tabs remain.
    const int expectedTabs = wagons + 1 < train.Power() ? wagons + 2 : wagons + 1;
    EXPECT_EQ(static_cast<int>(popup->WagonTabs().size()), expectedTabs);
    // The slot was filled in place, so the same index now means the new wagon and stays selected.
    EXPECT_EQ(Warehouse::WarehousePopupBehaviour::CurrentSelection(), wagons);
    EXPECT_TRUE(popup->WagonTabs()[static_cast<size_t>(wagons)]->IsActiveTab());
    EXPECT_EQ(popup->EquippedWagon->Shown(), spare);
    EXPECT_TRUE(popup->EquippedWagon->EquippedStateMachine->IsStateActive("Equipped"));
}

TEST_F(GameInterfaceTest, TheWoodAndOilTogglesListExactlyTheWagonsCarryingEither) {
    StartAndCloseTutorial();
    // One wagon per stat, but a generated wagon may carry more than the stat asked for; so the
    // expected list below is worked out from the stats and not assumed to be two wagons.
    for (StatType stat : {StatType::CargoWood, StatType::CargoOil, StatType::CargoCoal, StatType::CargoGoods}) {
        Model().WarehouseModel().AddWagon(StoredWagonWith(stat));
    }
    Warehouse::WarehousePopupBehaviour* popup = OpenWarehouseFromTheDisplay();
    Tap(popup->WagonTabs()[0]->TabButton);
    const auto lines = popup->WagonIncomeInfoPanel->Lines();
    Tap(lines[static_cast<size_t>(CargoType::Wood)]->FilterButton);
    Tap(lines[static_cast<size_t>(CargoType::Oil)]->FilterButton, kFinger + 1);
    EXPECT_TRUE(lines[static_cast<size_t>(CargoType::Wood)]->FilterOn());

    std::vector<ItemPtr> expected;
    for (const ItemPtr& wagon : Model().WarehouseModel().Wagons()) {
        if (wagon->GetStatValue(StatType::CargoWood) != 0 || wagon->GetStatValue(StatType::CargoOil) != 0) {
            expected.push_back(wagon);
        }
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), Model().WarehouseModel().Wagons().size()) << "the fixture must leave some out";
    // Compared as vectors, so the list must also keep the order of the store.
    EXPECT_EQ(ListedWagons(*popup), expected);

    Tap(lines[static_cast<size_t>(CargoType::Wood)]->FilterButton);
    // Kept for later: these are the wagons already on screen when the last filter goes off.
    const std::vector<ItemPtr> oilOnly = ListedWagons(*popup);
    // Called for its wait alone. The cards kept by the oil filter must be fully faded in before
    // the filter goes, or they could be taken for newcomers.
    SettledCards(popup->WagonsLayout());
    Tap(lines[static_cast<size_t>(CargoType::Oil)]->FilterButton);
    EXPECT_EQ(ListedWagons(*popup), Model().WarehouseModel().Wagons());
    // The wagons the filter had left out join the list fading in; those it kept stay as they were.
    Frames(1);
    auto alphaOf = [](Warehouse::InfoPanelBase* card) {
        return card->GetGameObject()->GetComponent<Engine::UI::CanvasGroup>()->Alpha();
    };
    int joining = 0;
    for (auto* card : popup->WagonsLayout().Shown()) {
        const bool kept = std::find(oilOnly.begin(), oilOnly.end(), card->Shown()) != oilOnly.end();
        joining += kept ? 0 : 1;
        // Holds both ways: a kept card must be fully opaque and a joining one must not be yet.
        EXPECT_EQ(alphaOf(card) < 1.0f, !kept);
    }
    // Without a newcomer the loop would have checked no fade at all.
    EXPECT_GT(joining, 0);
    for (auto* card : SettledCards(popup->WagonsLayout())) {
        EXPECT_FLOAT_EQ(alphaOf(card), 1.0f);
    }
    EXPECT_THROW(popup->OnFilterCallback(CargoType::Gem, true), std::out_of_range);
}

TEST_F(GameInterfaceTest, TheScrapKeyActsOnlyOnASecondTapWithinTwoSeconds) {
    StartAndCloseTutorial();
    ItemPtr spare = StoredWagonWith(StatType::CargoCoal);
    Model().WarehouseModel().AddWagon(spare);
    Warehouse::WarehousePopupBehaviour* popup = OpenWarehouseFromTheDisplay();
    Tap(popup->WagonTabs()[0]->TabButton);
    // Waits for the cards to settle on each call, then returns null if the spare wagon is not on a
    // card, which is how its removal is seen at the end.
    auto findCard = [&]() -> Warehouse::InfoPanelBase* {
        for (auto* card : SettledCards(popup->WagonsLayout())) {
            if (card->Shown() == spare) {
                return card;
            }
        }
        return nullptr;
    };
    Warehouse::InfoPanelBase* card = findCard();
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(popup->WagonListEmpty->ActiveSelf());
    auto* scrap = card->TrashButon;
    Tap(scrap->ButtonComponent);
    EXPECT_TRUE(scrap->IsConfirmState());
    EXPECT_EQ(scrap->BackgroundImage->GetSprite(), scrap->ConfirmStateSprite);
    Frames(64);  // a little over 2 s
    EXPECT_FALSE(scrap->IsConfirmState());
    EXPECT_EQ(scrap->BackgroundImage->GetSprite(), scrap->DefaultStateSprite);
    // A reference to the live list, so the checks after the second round of taps see the change.
    const auto& stored = Model().WarehouseModel().Wagons();
    EXPECT_NE(std::find(stored.begin(), stored.end(), spare), stored.end()) << "one tap scraps nothing";

    // The confirm state has lapsed, so this tap arms the key anew and the next one, by another
    // finger, scraps the wagon.
    Tap(scrap->ButtonComponent);
    Tap(scrap->ButtonComponent, kFinger + 2);
    EXPECT_EQ(std::find(stored.begin(), stored.end(), spare), stored.end());
    EXPECT_EQ(findCard(), nullptr);
    // The list says so when nothing is left in it.
    EXPECT_EQ(popup->WagonListEmpty->ActiveSelf(), stored.empty());
    EXPECT_FALSE(popup->WagonListFilteredEmpty->ActiveSelf());
}

class ThirdVehicleTapTest : public GameInterfaceTest, public ::testing::WithParamInterface<int> {};

// The mouse's finger and another finger alike.
TEST_P(ThirdVehicleTapTest, TappingTheThirdVehicleOpensTheWarehouseOnWagonOne) {
    const int finger = GetParam();
    StartAndCloseTutorial();
    auto& train = Model().TrainModel();
    // The popup is expected on wagon index 1, which needs at least two wagons.
    while (static_cast<int>(train.Wagons().size()) < 2) {
        train.AddWagon(StoredWagonWith(StatType::CargoSteel));
    }
    Engine::GameObject* world = Display()->World;
    auto* aiTrain = world->GetComponentInChildren<AI::Trains::AITrainBehaviour>(true);
    ASSERT_NE(aiTrain, nullptr);
    aiTrain->Respawn();
    Frames(5);
    // Vehicle index 2 stands for wagon index 1, as the first vehicle is not one of the wagons.
    ASSERT_GE(aiTrain->Vehicles().size(), 3u);
    // Where the player sees the third vehicle: the middle of its body, through the world's camera.
    Engine::GameObject* body = aiTrain->Vehicles()[2]->AlignedParts.front().GoPivot;
    auto* collider = body->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    Engine::GameObject* cameraObject = Engine::GameObject::FindWithTag("MainCamera");
    ASSERT_NE(cameraObject, nullptr);
    // The centre of the collider goes from the body's own space to the world and from there to the
    // screen; only x and y are used for the tap.
    const glm::vec3 onScreen = cameraObject->GetComponent<Engine::Camera>()->WorldToScreenPoint(
        body->GetTransform()->TransformPoint(collider->Center()));
    // Asked beforehand, so a failure tells whether something else lay on top or the tap was not
    // acted on.
    const auto hits = Engine::UI::EventSystem::Current()->RaycastAll({onScreen.x, onScreen.y});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject, body) << "the tap meets that vehicle first";
    // Follows with no frame run in between, so the measured point still fits the vehicle.
    TapAt({onScreen.x, onScreen.y}, finger);
    Frames(15);
    auto* popup = Popups().Get<Warehouse::WarehousePopupBehaviour>();
    ASSERT_TRUE(popup->IsVisible());
    EXPECT_EQ(Warehouse::WarehousePopupBehaviour::CurrentSelection(), 1);
    EXPECT_FALSE(world->ActiveSelf());
    EXPECT_TRUE(popup->WagonTabs()[1]->IsActiveTab());

    Tap(Key("CloseKey", popup->GetGameObject()));
    Frames(20);
    EXPECT_TRUE(world->ActiveSelf());
    // Reopened from the display, it comes back on the slot it was left on.
    popup = OpenWarehouseFromTheDisplay();
    EXPECT_EQ(Warehouse::WarehousePopupBehaviour::CurrentSelection(), 1);
}

INSTANTIATE_TEST_SUITE_P(Fingers, ThirdVehicleTapTest, ::testing::Values(0, kFinger),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // Gives the two runs the names Mouse and Finger3; a googletest name
                             // takes no spaces or dashes.
                             return info.param == 0 ? std::string("Mouse") : "Finger" + std::to_string(info.param);
                         });

TEST_F(GameInterfaceTest, TheOptionsSwitchesActAtOnceAndAreSavedOnClose) {
    StartAndCloseTutorial();
    Tap(Display()->OptionsButton);
    Frames(10);
    auto* options = Popups().Get<Options>();
    ASSERT_TRUE(options->IsVisible());
    EXPECT_FALSE(Display()->World->ActiveSelf());
    ASSERT_TRUE(Presentation()->SoundManager().Enabled());
    // The key on show names what a tap would do: with sound on, only SoundOff is visible.
    EXPECT_TRUE(options->SoundOff->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(options->SoundOn->GetGameObject()->ActiveSelf());

    // Sound and music change in their managers at the tap, but reach the model only on close,
    // which the last checks confirm.
    Tap(options->SoundOff);
    EXPECT_FALSE(Presentation()->SoundManager().Enabled()) << "at once";
    EXPECT_TRUE(options->SoundOn->GetGameObject()->ActiveSelf()) << "the pair swapped";
    Tap(options->MusicOff, kFinger + 1);
    EXPECT_FALSE(Presentation()->MusicManager().Enabled());
    EXPECT_TRUE(Model().WarehouseModel().SoundEnabled()) << "saved only on close";

    const bool confirm = Model().WarehouseModel().ConfirmGemPayments();
    Tap(confirm ? options->GemConfirmationOff : options->GemConfirmationOn);
    EXPECT_EQ(Model().WarehouseModel().ConfirmGemPayments(), !confirm) << "written at the tap";

    ASSERT_FALSE(Game::Presentation::Camera::MotionPreference(*prefs).ReducedMotion());
    Tap(options->ReducedMotionOn);
    // A new MotionPreference is read from the same prefs, so this shows the choice was stored, not
    // just held by the popup.
    EXPECT_TRUE(Game::Presentation::Camera::MotionPreference(*prefs).ReducedMotion());
    Engine::GameObject* camera = Engine::GameObject::FindWithTag("MainCamera");
    // Checked only if the camera and its behaviour are found; the stored preference above is
    // checked in any case.
    if (auto* behaviour = camera != nullptr ? camera->GetComponent<Game::Behaviour::CameraBehaviour>() : nullptr) {
        EXPECT_TRUE(behaviour->ReducedMotion());
    }

    Tap(Key("CloseKey", options->GetGameObject()));
    Frames(20);
    EXPECT_FALSE(Model().WarehouseModel().SoundEnabled());
    EXPECT_FALSE(Model().WarehouseModel().MusicEnabled());
    EXPECT_TRUE(Display()->World->ActiveSelf());
}

TEST_F(GameInterfaceTest, TheDebugKeyRevealsTheConsoleOnItsTenthTapOnly) {
    StartAndCloseTutorial();
    Tap(Display()->OptionsButton);
    Frames(10);
    auto* options = Popups().Get<Options>();
    Engine::GameObject* console = Engine::GameObject::FindWithTag(Options::DebugConsoleTag);
    ASSERT_NE(console, nullptr);
    auto* canvas = console->GetComponent<Engine::UI::Canvas>();
    for (int i = 0; i < 9; ++i) {
        Tap(options->DebugButton);
    }
    // The console object can be found all along; the tenth tap switches on its canvas.
    EXPECT_FALSE(canvas->Enabled());
    Tap(options->DebugButton);
    EXPECT_TRUE(canvas->Enabled());
}

TEST_F(GameInterfaceTest, TheInterfaceScaleChangesTheLaidOutSizeAndIsKept) {
    StartAndCloseTutorial();
    auto* strip = Display()->MaterialsPanel->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    // Width as drawn on the screen: the layout width times the scale gathered from the whole chain
    // of parents. The layout width alone may not show a change of canvas scale.
    auto drawnWidth = [&] {
        const Engine::Rect rect = strip->GetRect();
        return rect.width * strip->GetTransform()->LossyScale().x;
    };
    const float before = drawnWidth();
    Tap(Display()->OptionsButton);
    Frames(10);
    auto* options = Popups().Get<Options>();
    // Each tap adds 10 points, so two lead from 100 to 120.
    Tap(options->ScaleUp);
    Tap(options->ScaleUp);
    Frames(2);
    EXPECT_EQ(InterfaceScaleBehaviour::Active()->Percent(), 120);
    EXPECT_EQ(options->ScaleText->GetText(), "120 %");
    EXPECT_NEAR(drawnWidth() / before, 1.2f, 0.01f);
    EXPECT_EQ(prefs->GetInt(InterfaceScaleBehaviour::Key), 120);
    // 16:9 holds no more: the corner clusters would run into each other.
    EXPECT_FALSE(options->ScaleUp->Interactable());
    Tap(options->ScaleUp);
    EXPECT_EQ(InterfaceScaleBehaviour::Active()->AppliedPercent(), 120);

    // A window resized at run time lays itself out again: a wide one follows its height, and has
    // room for the largest scale.
    Engine::Screen::Set(2520, 1080, Engine::Screen::kDefaultDpi);
    Frames(2);
    auto* canvasRect = Canvas()->GetComponent<Engine::UI::RectTransform>();
    // Layout height times scale gives pixels again, and must fill the new window's 1080.
    EXPECT_NEAR(canvasRect->GetRect().height * canvasRect->GetTransform()->LossyScale().y, 1080.0f, 1.0f);
    EXPECT_TRUE(options->ScaleUp->Interactable()) << "the open options see the wider window";
    for (int i = 0; i < 3; ++i) {
        Tap(options->ScaleUp, kFinger + i % 2);
    }
    EXPECT_EQ(InterfaceScaleBehaviour::Active()->AppliedPercent(), 150);
    EXPECT_EQ(options->ScaleText->GetText(), "150 %");
    EXPECT_FALSE(options->ScaleUp->Interactable());
    EXPECT_EQ(prefs->GetInt(InterfaceScaleBehaviour::Key), 150);
    Frames(2);
    // The options' window, 900 high in a canvas now 720 high, is brought down to fit the screen.
    auto* window = Key("CloseKey", options->GetGameObject())->GetTransform()->Parent();
    auto* windowRect = window->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    windowRect->SyncChain();
    const auto corners = windowRect->GetWorldCorners();
    // Corner 0 is read as the lower edge and corner 1 as the upper, so the window lies between 0
    // and 1080.
    EXPECT_GE(corners[0].y, 0.0f);
    EXPECT_LE(corners[1].y, 1080.0f);

    // Back at 16:9 the choice is held at the largest that fits; stepping down starts from there.
    Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
    Frames(2);
    // Percent is the player's choice and AppliedPercent what the screen has room for, so narrowing
    // the window loses nothing of the choice.
    EXPECT_EQ(InterfaceScaleBehaviour::Active()->Percent(), 150);
    EXPECT_EQ(InterfaceScaleBehaviour::Active()->AppliedPercent(), 120);
    EXPECT_NEAR(drawnWidth() / before, 1.2f, 0.01f);
    Tap(options->ScaleDown);
    // One step below the applied 120, not below the chosen 150, which would give 140 and no
    // visible change.
    EXPECT_EQ(InterfaceScaleBehaviour::Active()->AppliedPercent(), 110);
}

TEST_F(GameInterfaceTest, AResetAsksFirstAndACancelledResetChangesNothing) {
    StartAndCloseTutorial();
    auto& warehouse = Model().WarehouseModel();
    // Takes 123 off the stock, so a reset can be told from the little the train earns; the check
    // after the reset asks for at least 100 more.
    warehouse.RemoveArticle(CargoType::Wood, 123.0);
    const double wood = warehouse.GetCargoAmount(CargoType::Wood);
    warehouse.SetCurrentDistance(3.0);
    Tap(Display()->ResetButton);
    Frames(10);
    auto* confirm = Popups().Get<ConfirmReset>();
    ASSERT_TRUE(confirm->IsVisible());
    // The train keeps earning meanwhile: a little more, never the new game's stock.
    EXPECT_NEAR(warehouse.GetCargoAmount(CargoType::Wood), wood, 2.0) << "nothing happens before the answer";
    Tap(Key("Cancel", confirm->GetGameObject()));
    Frames(20);
    EXPECT_FALSE(confirm->IsVisible());
    EXPECT_NEAR(warehouse.GetCargoAmount(CargoType::Wood), wood, 2.0);
    EXPECT_NEAR(warehouse.CurrentDistance(), 3.0, 0.1);
    // No backup may exist yet, as one found after the reset must come from the reset itself.
    EXPECT_FALSE(prefs->HasKey(std::string(Game::Model::SavedGame::PREFS_WAREHOUSE_MODEL_KEY) + ".backup"));

    Tap(Display()->ResetButton);
    Frames(10);
    Tap(confirm->ConfirmButton);
    Frames(20);
    EXPECT_FALSE(confirm->IsVisible());
    // Not compared with zero: the train has been travelling since the reset.
    EXPECT_LT(warehouse.CurrentDistance(), 0.1);
    EXPECT_GT(warehouse.GetCargoAmount(CargoType::Wood), wood + 100.0) << "the new game's stock";
    const std::string backup =
        prefs->GetString(std::string(Game::Model::SavedGame::PREFS_WAREHOUSE_MODEL_KEY) + ".backup");
    // The backup holds the old game: it was at distance 3, and the number may go on with decimals.
    EXPECT_NE(backup.find("\"CurrentDistance\":3"), std::string::npos) << backup.substr(0, 200);
}

TEST_F(GameInterfaceTest, AClosingPopupTakesNoTapsAndLetsNoneThrough) {
    StartAndCloseTutorial();
    auto& warehouse = Model().WarehouseModel();
    // Damaged to half, so the repair key would act if the tap got through.
    warehouse.SetCurrentDurability(Model().TrainModel().Durability() * 0.5);
    Frames(14);
    Tap(Display()->OptionsButton);
    Frames(10);
    auto* options = Popups().Get<Options>();
    // Called directly and checked without running a frame, so the popup is caught both visible and
    // closing.
    options->OnClosePopup();
    ASSERT_TRUE(options->IsVisible());
    ASSERT_TRUE(options->IsClosing());
    // The repair key lies below the closing window's backdrop.
    Tap(Display()->RepairButton);
    EXPECT_LT(warehouse.CurrentDurability(), Model().TrainModel().Durability() * 0.6);
    Frames(20);
    EXPECT_FALSE(options->IsVisible());
    // The same tap now repairs, which shows that it was the closing popup that stopped the first
    // one.
    Tap(Display()->RepairButton);
    EXPECT_GT(warehouse.CurrentDurability(), Model().TrainModel().Durability() * 0.9);
}

TEST_F(GameInterfaceTest, ASteadyFrameOfTheDisplayOverTheWorldAllocatesNothing) {
    StartAndCloseTutorial();
    Frames(60);
    // The frames between the display's refreshes, world included.
    size_t worst = 0;
    // 26 passes make two rounds of 13 frames; the skipped refresh frames use up a pass too, so 24
    // frames are measured.
    for (int i = 0; i < 26; ++i) {
        // Looks one frame ahead: at a count of 25 the frame about to run is 26, a multiple of 13.
        if (Engine::Time::FrameCount() % 13 == 12) {
            driver->RunFrame();  // the next is a refresh frame, whose texts may change with the clock
            continue;
        }
        AllocationCounter counter;
        driver->RunFrame();
        worst = std::max(worst, counter.Count());
    }
    EXPECT_EQ(worst, 0u);
}

TEST_F(GameInterfaceTest, ARefreshThatFindsNothingChangedAllocatesNothing) {
    StartAndCloseTutorial();
    Frames(60);
    // The first round takes up whatever has changed; the second runs in the same frame, so it
    // should find the same values and build no new text.
    Display()->Refresh();
    Display()->MaterialsPanel->Refresh();
    AllocationCounter counter;
    Display()->Refresh();
    Display()->MaterialsPanel->Refresh();
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
