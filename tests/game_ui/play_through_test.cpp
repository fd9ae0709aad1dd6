// A new player's first hour, played through the game as it ships (the one game session, its store on
// disk, the test clock moved by the frames) with taps alone: close the tutorial, buy a premium crate
// with the starting gems, wait, repair the broken-down train, upgrade what the stock allows, power up
// through the power-up popup, put the new wagon into the slot the power-up opened, and so on to the
// third power-up. Every popup it opens it closes again; a second session on the same store finds the
// train as the first one left it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/presentation/presentation_context.h"
#include "content/interface/game_interface.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/frame_driver.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/context_behavior.h"
#include "framework/event_aggregator.h"
#include "game_ui/game_popups.h"
#include "game_ui/gem_confirmation_popup_behaviour.h"
#include "game_ui/item_reward_received_popup_behaviour.h"
#include "game_ui/power_up_popup_behaviour.h"
#include "game_ui/shop_popup_behaviour.h"
#include "game_ui/train_popup_behaviour.h"
#include "game_ui/ui_game_canvas_behaviour.h"
#include "game_ui/warehouse_popup_behaviour.h"
#include "model/i_game_model_context.h"
#include "model/item.h"
#include "model/train_data.h"
#include "model/train_model.h"
#include "model/warehouse_model.h"
#include "program/run/game_session.h"
#include "support/captured_log.h"
#include "ui/helpers/floating_notification_text_behaviour.h"
#include "ui/helpers/floating_notification_text_provider.h"
#include "ui/helpers/state_machine_component.h"
#include "ui/popups/on_popup_closed_event.h"
#include "ui/popups/on_popup_opened_event.h"
#include "ui/popups/popup_manager.h"

namespace {

using Corvane::PopupController::PopupBehaviour;
using Game::Presentation::UI::UIGameCanvasBehaviour;
using GemConfirmation = Game::Behaviour::UI::Popups::GemConfirmationPopupBehaviour::GemConfirmationPopupBehaviour;
using ItemReward = Game::Presentation::UI::Popups::ItemRewardReceivedPopup::ItemRewardReceivedPopupBehaviour;
using PowerUpPopup = Game::Behaviour::UI::Popups::PowerUpPopup::PowerUpPopupBehaviour;
using Shop = Game::Presentation::UI::Popups::ShopPopup::ShopPopupBehaviour;
using TrainPopup = Game::Behaviour::UI::Popups::TrainPopup::TrainPopupBehaviour;
using Tutorial = Game::Behaviour::UI::Popups::TutorialPopup::TutorialPopupBehaviour;
using Warehouse = Game::Presentation::UI::Popups::WarehousePopup::WarehousePopupBehaviour;

constexpr double kTapStep = 1.0 / 30.0;
// While the player is away the frames are long: the game catches up second by second anyway.
constexpr double kAwayStep = 2.0;
constexpr int kPremiumCrate = 1;

// Every open and close of a game popup, from the presentation context's bus.
class PopupLedger {
public:
    void Listen(Corvane::Common::EventAggregator& bus) {
        bus.Register<Game::Behaviour::UI::OnPopupOpenedEvent, PopupLedger>(this, &PopupLedger::Opened);
        bus.Register<Game::Behaviour::UI::OnPopupClosedEvent, PopupLedger>(this, &PopupLedger::Closed);
    }
    void Opened(const Game::Behaviour::UI::OnPopupOpenedEvent& evt) {
        ++_opens[evt.Popup];
        if (std::find(_order.begin(), _order.end(), evt.Popup) == _order.end()) {
            _order.push_back(evt.Popup);
        }
    }
    void Closed(const Game::Behaviour::UI::OnPopupClosedEvent& evt) { ++_closes[evt.Popup]; }

    const std::vector<PopupBehaviour*>& Seen() const { return _order; }
    int Opens(PopupBehaviour* popup) const { return _opens.count(popup) ? _opens.at(popup) : 0; }
    int Closes(PopupBehaviour* popup) const { return _closes.count(popup) ? _closes.at(popup) : 0; }

private:
    std::vector<PopupBehaviour*> _order;
    std::map<PopupBehaviour*, int> _opens;
    std::map<PopupBehaviour*, int> _closes;
};

// What the second session has to find again.
struct Result {
    int level = 0;
    std::string wagonName;
    int wagonRarity = -1;
    size_t wagons = 0;
    std::vector<int> upgradeLevels;
};

std::vector<int> UpgradeLevels(const Game::Model::TrainModel& train) {
    std::vector<int> levels;
    for (auto stat : {Game::Model::StatType::Speed, Game::Model::StatType::Durability, Game::Model::StatType::CargoBonus}) {
        const auto* track = train.TrainData().GetUpgradeData(stat);
        levels.push_back(track != nullptr ? track->UpgradeLevel : -1);
    }
    return levels;
}

class PlayThroughTest : public ::testing::Test {
protected:
    PlayThroughTest() {
        static int count = 0;
        folder = std::filesystem::temp_directory_path() /
                 ("dozeline-play-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Screen::Set(1280, 720, Engine::Screen::kDefaultDpi);
    }
    ~PlayThroughTest() override {
        session.reset();
        Engine::Input::Reset();
        Engine::Screen::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    void StartSession(Engine::DateTime at) {
        Game::Run::HeadlessOptions options;
        options.DataDir = folder.string();
        options.Clock = at;
        options.FrameDt = kTapStep;
        session = std::make_unique<Game::Run::GameSession>(options);
        std::ostringstream err;
        ASSERT_TRUE(session->Start(err)) << err.str();
        ledger = PopupLedger{};
        // Before the first frame, so that the tutorial the game opens by itself is heard too.
        ledger.Listen(Presentation()->EventAggregator());
        for (int i = 0; i < 600 && !session->InGame(); ++i) {
            Frame();
        }
        ASSERT_TRUE(session->InGame()) << "the game did not start";
        Frames(5);
    }

    static Game::Presentation::PresentationContext* Presentation() {
        return Corvane::Common::ContextBehavior<Game::Presentation::PresentationContext>::Context();
    }
    static Corvane::PopupController::PopupManager& Popups() { return Presentation()->PopupManager(); }
    static UIGameCanvasBehaviour* Display() { return UIGameCanvasBehaviour::Active(); }

    void Frame() {
        Engine::Input::BeginFrame();
        session->RunFrame(kTapStep);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // The player puts the phone down for a while.
    void Away(double minutes) {
        session->Driver().SetFixedStep(kAwayStep, session->TestClock());
        for (double t = 0.0; t < minutes * 60.0; t += kAwayStep) {
            Frame();
        }
        session->Driver().SetFixedStep(kTapStep, session->TestClock());
        Frames(14);  // the display's next refresh
    }

    static Engine::UI::Button* Key(const std::string& name, Engine::GameObject* under) {
        for (auto* button : under->GetComponentsInChildren<Engine::UI::Button>(true)) {
            if (button->GetGameObject()->Name() == name) {
                return button;
            }
        }
        return nullptr;
    }
    // A finger (never the mouse's) down on the key's centre and up again on the next frame.
    void Tap(Engine::UI::Button* key) {
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->GetGameObject()->ActiveInHierarchy()) << key->GetGameObject()->Name() << " is not on screen";
        auto* rect = key->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
        rect->SyncChain();
        const auto corners = rect->GetWorldCorners();
        const glm::vec2 at{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
        const int finger = 1 + (taps++ % 4);
        Engine::Input::BeginFrame();
        Engine::Input::InjectTouch(finger, at, Engine::TouchPhase::Began);
        session->RunFrame(kTapStep);
        Engine::Input::BeginFrame();
        Engine::Input::InjectTouch(finger, at, Engine::TouchPhase::Ended);
        session->RunFrame(kTapStep);
        Engine::Input::BeginFrame();
    }
    void TapAndSettle(Engine::UI::Button* key, int frames = 12) {
        Tap(key);
        Frames(frames);
    }
    // The popup's round close key, and the frames its close animation takes.
    void Close(PopupBehaviour* popup) {
        ASSERT_NE(popup, nullptr);
        TapAndSettle(Key("CloseKey", popup->GetGameObject()), 20);
        EXPECT_FALSE(popup->IsVisible()) << popup->GetGameObject()->Name();
    }

    static std::string Notification() {
        auto* floating = FloatingNotificationTextProvider::Active();
        return floating != nullptr && floating->TextComponent != nullptr ? floating->TextComponent->GetText() : "";
    }
    static std::string StateOf(Engine::UI::Button* key) {
        auto* states = key->GetTransform()->Parent()->GetGameObject()->GetComponent<StateMachineComponent>();
        return states != nullptr && states->GetState().has_value() ? *states->GetState() : "(none)";
    }
    // "3/60" on the stats tab: the level as the player reads it.
    static int ShownLevel(const TrainPopup& popup) { return std::stoi(popup.PowerLevel->GetText()); }
    static bool BrokenDown() { return Display()->DurabilityText->GetText().rfind("0 / ", 0) == 0; }

    // --- what the player does -----------------------------------------------------------------

    void CloseTheTutorial() {
        auto* tutorial = Popups().Get<Tutorial>();
        ASSERT_TRUE(tutorial->IsVisible()) << "a new game opens the tutorial";
        Close(tutorial);
        EXPECT_TRUE(Display()->World->ActiveSelf());
    }

    // The starting gems buy a premium wagon crate; the confirmation comes first, then what was won.
    void BuyAPremiumCrate() {
        TapAndSettle(Display()->ShopButton);
        auto* shop = Popups().Get<Shop>();
        ASSERT_TRUE(shop->IsVisible());
        TapAndSettle(shop->RollingStackButtons[kPremiumCrate]);
        auto* confirmation = Popups().Get<GemConfirmation>();
        ASSERT_TRUE(confirmation->IsVisible()) << "gems are spent only after the confirmation";
        TapAndSettle(confirmation->ConfirmationButton);
        auto* reward = Popups().Get<ItemReward>();
        ASSERT_TRUE(reward->IsVisible());
        bought = reward->ShownItem();
        ASSERT_TRUE(bought != nullptr && bought->WagonDef != nullptr) << "a premium crate holds a wagon";
        EXPECT_FALSE(reward->Title->GetText().empty());
        TapAndSettle(Key("Keep", reward->GetGameObject()), 20);
        EXPECT_FALSE(reward->IsVisible());
        EXPECT_FALSE(confirmation->IsVisible());
        Close(shop);
    }

    void RepairIfBroken() {
        if (!BrokenDown()) {
            return;
        }
        ++repairs;
        ASSERT_TRUE(Display()->RepairButton->Interactable());
        TapAndSettle(Display()->RepairButton);
        EXPECT_FALSE(BrokenDown()) << Display()->DurabilityText->GetText();
    }

    TrainPopup* OpenStats() {
        TapAndSettle(Display()->TrainStatsButton);
        auto* popup = Popups().Get<TrainPopup>();
        EXPECT_TRUE(popup->IsVisible());
        EXPECT_TRUE(popup->TypeStateMachine->IsStateActive("Stats"));
        return popup;
    }

    // Each upgrade key tapped until its level stops moving: either the stat is full or the stock
    // says no, and then the refusal is on screen.
    void UpgradeWhatTheStockAllows(TrainPopup& popup) {
        struct Track {
            Engine::UI::Button* key;
            Engine::UI::Text* level;
        } tracks[] = {{popup.UpgradeSpeedButton, popup.SpeedLevel},
                      {popup.UpgradeDurabilityButton, popup.DurabilityLevel},
                      {popup.UpgradeCargoButton, popup.CargoLevel}};
        for (const Track& track : tracks) {
            for (int attempt = 0; attempt < 10; ++attempt) {
                if (StateOf(track.key) == "MaxedOut") {
                    EXPECT_FALSE(track.key->GetGameObject()->ActiveInHierarchy());
                    break;
                }
                const std::string before = track.level->GetText();
                Tap(track.key);
                Frames(2);
                if (track.level->GetText() == before) {
                    EXPECT_EQ(Notification(), "Not enough resources.");
                    break;
                }
                ++upgrades;
            }
        }
    }

    // The confirm key of the open power-up popup, and the level it leads to.
    void Confirm(int levelBefore) {
        auto* popup = Popups().Get<PowerUpPopup>();
        ASSERT_TRUE(popup->IsVisible());
        EXPECT_EQ(popup->Title->GetText(), "Power up to Level " + std::to_string(levelBefore + 1));
        ASSERT_TRUE(popup->IsConfirmShown());
        TapAndSettle(popup->ConfirmButton, 20);
        EXPECT_FALSE(popup->IsVisible());
        ++powerUps;
    }

    // One visit: repair, upgrade, power up when the distance is covered (from the stats tab, or from
    // the display's key when the player has already closed the popup), then close everything.
    void Visit(bool powerUpFromTheDisplay) {
        RepairIfBroken();
        TrainPopup* popup = OpenStats();
        ASSERT_NE(popup, nullptr);
        const int level = ShownLevel(*popup);
        UpgradeWhatTheStockAllows(*popup);
        const bool ready = StateOf(popup->ResetProgressButton) == "ResetPossible";
        EXPECT_EQ(ready, Display()->LevelUpButton->Interactable()) << "the display and the popup agree";
        if (ready && !powerUpFromTheDisplay) {
            TapAndSettle(popup->ResetProgressButton);
            Confirm(level);
            EXPECT_EQ(ShownLevel(*popup), level + 1) << "the stats tab shows the new level at once";
            EXPECT_EQ(popup->Title->GetText(), "Driver <color=#C98500>Level " + std::to_string(level + 1) + "</color>");
            EXPECT_EQ(StateOf(popup->ResetProgressButton), "ResetNotPossible");
        }
        Close(popup);
        if (ready && powerUpFromTheDisplay) {
            TapAndSettle(Display()->LevelUpButton);
            Confirm(level);
            Frames(14);
            EXPECT_FALSE(Display()->PowerUpNotify->ActiveSelf());
        }
    }

    // The power-up made room for one wagon more: the bought one goes into the empty slot.
    void EquipTheBoughtWagon() {
        TapAndSettle(Display()->WarehouseButton, 15);
        auto* warehouse = Popups().Get<Warehouse>();
        ASSERT_TRUE(warehouse->IsVisible());
        const size_t wagons = warehouse->WagonTabs().size();
        ASSERT_GE(wagons, 2u);
        TapAndSettle(warehouse->WagonTabs().back()->TabButton, 15);
        ASSERT_TRUE(warehouse->EquippedWagon->EquippedStateMachine->IsStateActive("Empty"))
            << "the last tab is the slot the power-up opened";
        Engine::UI::Button* equip = nullptr;
        for (auto* card : warehouse->WagonsLayout().Shown()) {
            equip = card->Shown() == bought ? card->EquipButton : equip;
        }
        ASSERT_NE(equip, nullptr) << "the bought wagon is among the stored ones";
        TapAndSettle(equip, 15);
        EXPECT_EQ(warehouse->EquippedWagon->Shown(), bought);
        EXPECT_TRUE(warehouse->EquippedWagon->EquippedStateMachine->IsStateActive("Equipped"));
        Close(warehouse);
        equipped = true;
    }

    void ExpectEveryPopupClosed() {
        EXPECT_TRUE(Popups().GetVisibleInstances().empty());
        for (PopupBehaviour* popup : ledger.Seen()) {
            SCOPED_TRACE(popup->GetGameObject()->Name());
            EXPECT_FALSE(popup->IsVisible());
            EXPECT_GE(ledger.Closes(popup), 1);
        }
    }

    CapturedLog log;
    std::filesystem::path folder;
    std::unique_ptr<Game::Run::GameSession> session;
    PopupLedger ledger;
    Game::Model::ItemPtr bought;
    int taps = 0;
    int repairs = 0;
    int upgrades = 0;
    int powerUps = 0;
    bool equipped = false;
};

TEST_F(PlayThroughTest, ANewGameToTheThirdPowerUpWithTapsAloneAndTheStoreKeepsIt) {
    const Engine::DateTime start(2026, 6, 1, 8, 0, 0);
    StartSession(start);
    CloseTheTutorial();
    BuyAPremiumCrate();

    // Off for lunch: the train covers the first distance, then wears down and stops.
    Away(40.0);
    ASSERT_TRUE(BrokenDown()) << Display()->DurabilityText->GetText();
    ASSERT_TRUE(Display()->PowerUpNotify->ActiveSelf()) << "the power-up waits with its mark";
    Visit(false);
    ASSERT_EQ(powerUps, 1);
    EXPECT_EQ(repairs, 1);
    EquipTheBoughtWagon();

    // Then a look every ten minutes; the second power-up from the display's key.
    for (int visit = 0; visit < 12 && powerUps < 3; ++visit) {
        Away(10.0);
        Visit(powerUps == 1);
    }
    ASSERT_EQ(powerUps, 3) << "the third power-up did not come within two hours";
    EXPECT_GT(upgrades, 0) << "the stock never paid for an upgrade";
    EXPECT_TRUE(equipped);

    // A last look on the new level: what the stock has earned since goes into upgrades.
    Away(10.0);
    TrainPopup* popup = OpenStats();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ShownLevel(*popup), 4);
    UpgradeWhatTheStockAllows(*popup);
    Close(popup);
    std::cout << "the play: " << (session->Clock().UtcNow() - start).TotalMinutes() << " minutes of game, "
              << taps << " taps, " << repairs << " repairs, " << upgrades << " upgrades, " << powerUps
              << " power-ups\n";
    Frames(20);
    ExpectEveryPopupClosed();
    // Each kind the play needed was opened (and, above, closed again).
    const std::vector<std::pair<const char*, PopupBehaviour*>> kinds = {
        {"tutorial", Popups().Get<Tutorial>()},         {"shop", Popups().Get<Shop>()},
        {"gem confirmation", Popups().Get<GemConfirmation>()}, {"item reward", Popups().Get<ItemReward>()},
        {"train", Popups().Get<TrainPopup>()},          {"power-up", Popups().Get<PowerUpPopup>()},
        {"warehouse", Popups().Get<Warehouse>()},
    };
    for (const auto& [kind, popup] : kinds) {
        EXPECT_GE(ledger.Opens(popup), 1) << "the " << kind << " popup was never opened";
    }
    EXPECT_EQ(ledger.Opens(Popups().Get<PowerUpPopup>()), 3);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << "the play logged errors";

    // What the store must hold: read from the model once the play is over.
    auto& model = *session->GameModel();
    Result before;
    before.level = model.TrainModel().Level();
    before.wagons = model.TrainModel().Wagons().size();
    before.upgradeLevels = UpgradeLevels(model.TrainModel());
    ASSERT_TRUE(std::any_of(before.upgradeLevels.begin(), before.upgradeLevels.end(), [](int l) { return l > 0; }))
        << "nothing was upgraded on the last level, so the store has nothing to keep";
    before.wagonName = bought->WagonDef->Name;
    before.wagonRarity = static_cast<int>(bought->Rarity);
    const Engine::DateTime leftAt = session->Clock().UtcNow();
    bought.reset();

    // The player leaves; a new session on the same store a minute later.
    session->End();
    session.reset();
    StartSession(leftAt + Engine::TimeSpan(0, 1, 0));
    EXPECT_FALSE(Popups().IsVisible<Tutorial>()) << "a game that goes on has no tutorial";
    const auto& train = session->GameModel()->TrainModel();
    EXPECT_EQ(train.Level(), before.level);
    EXPECT_EQ(train.Wagons().size(), before.wagons);
    EXPECT_EQ(UpgradeLevels(train), before.upgradeLevels) << "the upgrades bought on the last level";
    const bool wagonKept = std::any_of(train.Wagons().begin(), train.Wagons().end(), [&](const auto& wagon) {
        return wagon->WagonDef != nullptr && wagon->WagonDef->Name == before.wagonName &&
               static_cast<int>(wagon->Rarity) == before.wagonRarity;
    });
    EXPECT_TRUE(wagonKept) << before.wagonName << " is not in the train any more";
    popup = OpenStats();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(ShownLevel(*popup), 4) << "the stats tab reads the stored level";
    Close(popup);
}

}  // namespace
