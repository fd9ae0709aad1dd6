/*
 * Drives a popup manager over three popups and checks which of them are open, closing or hidden
 * after each way of opening and closing. The popups share one parent and start hidden; the
 * fixture's opened and closed lists record the announcements in order. Seconds moves the
 * animations on in steps of 0.05 s. A closing popup stays visible until its animation ends, so the
 * tests check IsClosing and IsVisible apart.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "popup_fixture.h"
#include "support/captured_log.h"
#include "ui/popups/popup_not_found_error.h"

namespace PopupTests {
namespace {

using Corvane::PopupController::PopupBehaviour;
using Corvane::PopupController::PopupManagerProvider;
using Corvane::PopupController::PopupNotFoundError;

class PopupManagerTest : public PopupFixture {
protected:
    // The base set-up makes the parent object that AddPopup needs, so it runs first. StartParent
    // activates the parent, so it comes after every popup is in place. Train, Shop, Options is
    // also the list order that later tests set against the drawing order.
    void SetUp() override {
        PopupFixture::SetUp();
        train = AddPopup<TrainPopup>("Train");
        shop = AddPopup<ShopPopup>("Shop");
        options = AddPopup<OptionsPopup>("Options");
        StartParent();
    }

    TrainPopup* train = nullptr;
    ShopPopup* shop = nullptr;
    OptionsPopup* options = nullptr;
};

TEST_F(PopupManagerTest, OpeningDrawsOnTopAndReopeningAnOpenPopupKeepsItsPlace) {
    // With a parent but nothing open, these calls answer null or false instead of throwing.
    EXPECT_EQ(manager.GetActualInstance(), nullptr);
    EXPECT_FALSE(manager.CloseActual());
    EXPECT_FALSE(manager.IsAnyVisibleInstance());

    EXPECT_EQ(manager.Open<ShopPopup>(), shop);
    EXPECT_EQ(manager.Open<TrainPopup>(), train);
    EXPECT_EQ(manager.GetActualInstance(), train);
    // A higher sibling index draws later and so on top: opening lifted the train popup, first in
    // the list, above the shop.
    EXPECT_GT(Index(train), Index(shop));

    // Already open: it stays under the train popup, but is announced again.
    manager.Open<ShopPopup>();
    EXPECT_EQ(manager.GetActualInstance(), train);
    EXPECT_EQ(opened, (std::vector<PopupBehaviour*>{shop, train, shop}));
    // Listed in the parent's order, not the drawing order.
    EXPECT_EQ(manager.GetVisibleInstances(), (std::vector<PopupBehaviour*>{train, shop}));
    EXPECT_TRUE(manager.IsVisible<ShopPopup>());
    EXPECT_FALSE(manager.IsVisible<OptionsPopup>());
}

TEST_F(PopupManagerTest, CloseAnimatesOutAndHidesOnlyWhenItReachesClose) {
    manager.Open<TrainPopup>();
    Seconds(0.5);
    ASSERT_TRUE(train->IsPlayingAnim("Idle"));

    manager.Close<TrainPopup>();
    EXPECT_TRUE(train->IsClosing());
    EXPECT_TRUE(train->IsPlayingClose());
    EXPECT_FALSE(train->PanelGroup()->Interactable());
    // No frame has run since Close, so both the announcement and the hook belong to the call
    // itself.
    EXPECT_EQ(closed, (std::vector<PopupBehaviour*>{train}));
    EXPECT_EQ(train->closeHooks, 1);  // at the start of the animation, not its end

    // Two frames in, the popup is still animating; after ten in all it is hidden.
    Seconds(0.1);
    EXPECT_TRUE(train->IsVisible());
    EXPECT_EQ(manager.GetVisibleInstances(), (std::vector<PopupBehaviour*>{train}));

    Seconds(0.4);
    EXPECT_FALSE(train->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(manager.IsAnyVisibleInstance());
    // The closing mark outlasts the animation and stays on the hidden popup until the next Open
    // clears it, as checked below.
    EXPECT_TRUE(train->IsClosing());

    // The same instance comes back, animating in from the start.
    EXPECT_EQ(manager.Open<TrainPopup>(), train);
    EXPECT_FALSE(train->IsClosing());
    EXPECT_TRUE(train->IsPlayingAnim("PopupOpen"));
    EXPECT_TRUE(train->PanelGroup()->Interactable());
}

TEST_F(PopupManagerTest, OpeningDuringTheCloseAnimationReversesTheClose) {
    manager.Open<TrainPopup>();
    manager.Open<ShopPopup>();
    Seconds(0.5);
    manager.Close<TrainPopup>();
    Seconds(0.1);

    manager.Open<TrainPopup>();
    EXPECT_FALSE(train->IsClosing());
    EXPECT_TRUE(train->IsPlayingAnim("PopupOpen"));
    EXPECT_TRUE(train->PanelGroup()->Interactable());
    // The train popup lay under the shop, but reopening it while it closes lifts it to the top,
    // unlike reopening a popup that is open.
    EXPECT_EQ(manager.GetActualInstance(), train);
    // Twenty frames are twice what a close took in the test above, so a close still running would
    // have hidden the popup by now.
    Seconds(1.0);
    EXPECT_TRUE(train->IsVisible());  // the close never completes
}

TEST_F(PopupManagerTest, ASecondCloseOrACloseOfAHiddenPopupDoesNothing) {
    // This popup was never opened, so closing it must neither announce anything nor run its hook.
    manager.Close<OptionsPopup>();
    manager.Open<TrainPopup>();
    manager.Close<TrainPopup>();
    manager.Close<TrainPopup>();
    train->OnBackButtonPressed();
    EXPECT_EQ(closed, (std::vector<PopupBehaviour*>{train}));
    EXPECT_EQ(train->closeHooks, 1);
    EXPECT_EQ(options->closeHooks, 0);
}

TEST_F(PopupManagerTest, APopupLockedOpenIgnoresEveryWayOfClosingIt) {
    auto* closeButton = train->GetGameObject()->AddComponent<Engine::UI::Button>();
    // The list has to be filled before the first Open, and a null entry in it is passed over.
    train->CloseButtons = {nullptr, closeButton};
    manager.Open<TrainPopup>();  // first activation: the close buttons are wired now
    train->TUTORIAL_IsClosable = false;

    closeButton->Press();
    manager.CloseAll();
    // The shop is not visible, so nothing stops this call early and the train popup is asked to
    // close as well.
    manager.CloseUntil<ShopPopup>();
    EXPECT_TRUE(manager.CloseActual());  // it was asked; the popup refused
    train->OnBackButtonPressed();
    PressEscape();
    EXPECT_FALSE(train->IsClosing());
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(train->closeHooks, 0);

    // Lifting the lock is enough: the same button works without being wired again.
    train->TUTORIAL_IsClosable = true;
    closeButton->Press();
    EXPECT_TRUE(train->IsClosing());
    EXPECT_EQ(train->closeHooks, 1);
}

TEST_F(PopupManagerTest, CloseButtonsKeepTheListenersTheLayoutWiredAndDropThoseOfCode) {
    auto* button = train->GetGameObject()->AddComponent<Engine::UI::Button>();
    int layoutClicks = 0;
    int codeClicks = 0;
    button->OnClick().AddPersistentListener([&] { ++layoutClicks; });
    button->OnClick().AddListener([&] { ++codeClicks; });
    train->CloseButtons = {button};
    // The first activation wires the button. The listener added by code before it is dropped,
    // while the persistent one stays and runs beside the popup's own closing.
    manager.Open<TrainPopup>();

    button->Press();
    EXPECT_EQ(layoutClicks, 1);
    EXPECT_EQ(codeClicks, 0);
    EXPECT_TRUE(train->IsClosing());
}

TEST_F(PopupManagerTest, CloseUntilKeepsTheKindAndEverythingBelowIt) {
    struct Case {
        const char* name;
        // Holding the kind as a runtime value lets one loop cover them all, where the template
        // form would need a call written out for each.
        std::type_index until;
        std::vector<bool> closing;  // train, shop, options
    };
    // The popups are opened as train, shop, options, so they lie in that order from bottom to top.
    // Closing until the shop reaches only options; a kind that is not among the visible ones never
    // stops the closing, so all three go.
    const std::vector<Case> cases = {
        {"keeps the middle one and the one below", typeid(ShopPopup), {false, false, true}},
        {"the top kind closes nothing", typeid(OptionsPopup), {false, false, false}},
        {"a kind not visible closes all", typeid(RewardPopup), {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.Open<TrainPopup>();
        manager.Open<ShopPopup>();
        manager.Open<OptionsPopup>();
        manager.CloseUntil(c.until);
        EXPECT_EQ((std::vector<bool>{train->IsClosing(), shop->IsClosing(), options->IsClosing()}),
                  c.closing);
        // Each case needs every popup hidden at its start, because a popup left open would keep
        // its old place when opened again.
        manager.CloseAll();
        Seconds(0.5);
        ASSERT_FALSE(manager.IsAnyVisibleInstance());
    }
}

TEST_F(PopupManagerTest, CloseUntilGoesByDrawingOrderNotListOrder) {
    manager.Open<OptionsPopup>();
    manager.Open<ShopPopup>();
    manager.Open<TrainPopup>();  // drawn on top, though listed first
    // From bottom to top the order is options, shop, train. Going by the list instead would close
    // options, which follows the shop there, and leave train open.
    manager.CloseUntil<ShopPopup>();
    EXPECT_TRUE(train->IsClosing());
    EXPECT_FALSE(shop->IsClosing());
    EXPECT_FALSE(options->IsClosing());
}

TEST_F(PopupManagerTest, EscapeClosesTheTopmostPopupThatIsNotAlreadyClosing) {
    manager.Open<TrainPopup>();
    manager.Open<ShopPopup>();
    PressEscape();
    EXPECT_TRUE(shop->IsClosing());
    EXPECT_FALSE(train->IsClosing());

    // The shop is still animating out: the next press goes to the popup under it.
    PressEscape();
    EXPECT_TRUE(train->IsClosing());
    Seconds(0.5);
    EXPECT_FALSE(manager.IsAnyVisibleInstance());
    PressEscape();  // nothing open: nothing happens
    // The topmost popup was closed first, and the third press added no announcement.
    EXPECT_EQ(closed, (std::vector<PopupBehaviour*>{shop, train}));
}

TEST_F(PopupManagerTest, EscapeStopsAtAPopupLockedOpen) {
    manager.Open<TrainPopup>();
    manager.Open<ShopPopup>();
    shop->TUTORIAL_IsClosable = false;
    // Escape passes over a popup that is closing, but not over one that is locked: the shop takes
    // the press and refuses it.
    PressEscape();
    EXPECT_FALSE(shop->IsClosing());
    EXPECT_FALSE(train->IsClosing());  // the tutorial keeps what is under it open too
}

TEST_F(PopupManagerTest, KindsAreFoundByExactTypeAndByName) {
    EXPECT_EQ(manager.Get<TrainPopup>(), train);
    // A name matches either in full with its namespace or as the bare class name.
    EXPECT_EQ(manager.Get("PopupTests::ShopPopup"), shop);
    EXPECT_EQ(manager.Get("OptionsPopup"), options);
    EXPECT_EQ(manager.Open("TrainPopup"), train);
    EXPECT_TRUE(train->IsVisible());

    // A subclass is a kind of its own, and this one was never added.
    try {
        // The shop is present and is the base of this type, yet the lookup does not fall back to
        // it.
        manager.Get<DiscountShopPopup>();
        FAIL() << "expected PopupNotFoundError";
    } catch (const PopupNotFoundError& error) {
        // Only the missing kind's name is looked for, so the rest of the message may change.
        EXPECT_NE(std::string(error.what()).find("DiscountShopPopup"), std::string::npos);
    }
    EXPECT_THROW(manager.Get("NoSuchPopup"), PopupNotFoundError);
    EXPECT_THROW(manager.Open("NoSuchPopup"), PopupNotFoundError);
}

TEST_F(PopupManagerTest, WithoutAParentEveryOperationFails) {
    Corvane::PopupController::PopupManager orphan;
    // A null parent is accepted without complaint; the failure comes with the first operation that
    // needs one.
    orphan.RegisterBehaviour(nullptr);
    try {
        orphan.CloseAll();
        FAIL() << "expected a failure";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "There is no active PopupParentBehaviour in the scene");
    }
    // Opening, lookup and plain queries all fail in the same way, so a missing parent cannot be
    // mistaken for having no popup open.
    EXPECT_THROW(orphan.Open<TrainPopup>(), std::logic_error);
    EXPECT_THROW(orphan.Get("TrainPopup"), std::logic_error);
    EXPECT_THROW(orphan.GetActualInstance(), std::logic_error);
    EXPECT_THROW(orphan.IsAnyVisibleInstance(), std::logic_error);
    EXPECT_THROW(orphan.CloseActual(), std::logic_error);
}

}  // namespace
}  // namespace PopupTests
