/*
 * Checks a value holder that calls its listeners with the old and new value on assignment, in the
 * order they were added, and stores the new value afterwards. Listeners may add or remove
 * listeners during the call.
 */
#include "ui/layout_animator/layout_data_container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Utils::LayoutAnimator::LayoutDataContainer;

TEST(LayoutDataContainer, ListenersHearTheOldAndNewValueBeforeItIsStored) {
    LayoutDataContainer<std::string> container("wood");
    std::vector<std::string> heard;
    container.AddOnValueChangedListener([&](const std::string& oldValue, const std::string& newValue) {
        heard.push_back(oldValue + ">" + newValue + " stored " + container.Value());
    });
    container.Assign("coal");
    // Assigning an equal value is still announced.
    container.Assign("coal");
    EXPECT_EQ(heard, (std::vector<std::string>{"wood>coal stored wood", "coal>coal stored coal"}));
    EXPECT_EQ(container.Value(), "coal");
}

TEST(LayoutDataContainer, ListenersAddedOrRemovedDuringAnAssignmentCountFromTheNextOne) {
    LayoutDataContainer<int> container;
    std::vector<std::string> heard;
    // Declared before the listener, which captures it by reference to remove itself by id.
    LayoutDataContainer<int>::ListenerId first = 0;
    first = container.AddOnValueChangedListener([&](const int&, const int& value) {
        heard.push_back("first " + std::to_string(value));
        container.RemoveOnValueChangedListener(first);
        container.AddOnValueChangedListener(
            [&](const int&, const int& later) { heard.push_back("late " + std::to_string(later)); });
    });
    container.AddOnValueChangedListener(
        [&](const int&, const int& value) { heard.push_back("second " + std::to_string(value)); });
    // A null listener is refused with id 0.
    EXPECT_EQ(container.AddOnValueChangedListener(nullptr), 0u);

    container.Assign(1);
    container.Assign(2);
    // The second listener still hears 1 although the first removed itself; the late one starts
    // with 2.
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "second 1", "second 2", "late 2"}));
    EXPECT_FALSE(container.RemoveOnValueChangedListener(first));
}

}  // namespace
