/*
 * Places a content strip at chosen offsets and checks which page the dispatcher takes as active
 * and when it tells its listener. Each drag works out the page from the content's position and
 * reports it only if it differs from the remembered deltaActivePanel.
 */
#include "ui/scroll/panel_change_event_dispatcher.h"

#include <gtest/gtest.h>

#include <vector>

#include "scroll_fixture.h"

using Utils::PanelChangeEventDispatcher;

namespace {

// Five pages of 350 on a 1750-wide strip.
class PanelChangeEventDispatcherTest : public ScrollFixture {
protected:
    PanelChangeEventDispatcherTest() {
        dispatcher = viewportObject->AddComponent<PanelChangeEventDispatcher>();
        dispatcher->Reset();
        dispatcher->Init([this](int panel) { reported.push_back(panel); });
    }
    void DragTo(float x) {
        SetX(x);
        dispatcher->OnDrag(pointer);
    }

    PanelChangeEventDispatcher* dispatcher = nullptr;
    std::vector<int> reported;
};

TEST_F(PanelChangeEventDispatcherTest, ActivePanelIsTheNearestPageWithinRange) {
    EXPECT_EQ(dispatcher->MainScrollRect, scroll);
    struct Case {
        float x;
        int panel;
    };
    // The page is -x / 350, rounded and then clamped to 0..4: -170 gives 0.49 and page 0, -180
    // gives 0.51 and page 1, -9000 gives 25.7 and page 4.
    const Case cases[] = {{0, 0},     {-170, 0},  {-180, 1}, {-525, 2} /* 1.5 -> even */, {-875, 2} /* 2.5 */,
                          {-1400, 4}, {-9000, 4}, {600, 0}};
    for (const Case& c : cases) {
        SetX(c.x);
        EXPECT_EQ(dispatcher->ActivePanel(), c.panel) << c.x;
    }
}

TEST_F(PanelChangeEventDispatcherTest, DragReportsEachPageChangeOnce) {
    DragTo(-100);  // still the first page: nothing to report
    EXPECT_TRUE(reported.empty());
    DragTo(-360);
    DragTo(-400);
    // This is 3.14 pages along, so the jump from page 1 reports 3 directly, with no call for page
    // 2.
    DragTo(-1100);
    DragTo(-20);
    EXPECT_EQ(reported, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(dispatcher->deltaActivePanel, 0);
}

TEST_F(PanelChangeEventDispatcherTest, DegenerateSetupsStayOnTheFirstPage) {
    SetX(-700);
    // A strip without width, and below a page count of zero, leaves no page size to divide by. At
    // -700 a working setup would answer 2, so 0 shows the fallback.
    content->SetSizeDelta({0, 100});
    EXPECT_EQ(dispatcher->ActivePanel(), 0);
    content->SetSizeDelta({1750, 100});
    dispatcher->NumberOfPanels = 0;
    EXPECT_EQ(dispatcher->ActivePanel(), 0);
    dispatcher->NumberOfPanels = 5;
    dispatcher->MainScrollRect = nullptr;
    EXPECT_EQ(dispatcher->ActivePanel(), 0);
    dispatcher->OnPanelChanged = nullptr;
    dispatcher->MainScrollRect = scroll;
    dispatcher->OnDrag(pointer);  // no listener: just remembers the page
    EXPECT_EQ(dispatcher->deltaActivePanel, 2);
}

}  // namespace
