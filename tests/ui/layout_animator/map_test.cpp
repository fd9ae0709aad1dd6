/*
 * Checks a two-way map through its own interface and its read-only view: lookup from either side,
 * order of iteration, removal and the refusal of duplicates. Walk copies a view into a list of
 * pairs, so one comparison covers both contents and order. The tests share no state, as each
 * builds its own map.
 */
#include "ui/layout_animator/map.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Utils::LayoutAnimator::Utils::IReadOnlyMap;
using Utils::LayoutAnimator::Utils::Map;

using Pairs = std::vector<std::pair<int, std::string>>;

Pairs Walk(const IReadOnlyMap<int, std::string>& map) {
    Pairs pairs;
    for (const auto& [key, value] : map) {
        pairs.emplace_back(key, value);
    }
    return pairs;
}

TEST(LayoutMap, LooksUpBothWaysAndWalksInTheOrderOfAddition) {
    Map<int, std::string> map;
    map.Add(3, "three");
    map.Add(1, "one");
    map.Add(2, "two");
    // The view refers to the map itself, so the checks below see every later change without taking
    // it again.
    const IReadOnlyMap<int, std::string>& view = map;

    EXPECT_EQ(view[1], "one");
    // The argument's type picks the direction: an int gives its string, a string gives its int.
    EXPECT_EQ(view[std::string("two")], 2);
    EXPECT_TRUE(view.ContainsKey(3));
    EXPECT_TRUE(view.ContainsKey(std::string("three")));
    EXPECT_FALSE(view.ContainsKey(4));
    EXPECT_FALSE(view.ContainsKey(std::string("four")));
    EXPECT_EQ(view.Keys(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(view.Values(), (std::vector<std::string>{"three", "one", "two"}));
    EXPECT_EQ(Walk(view), (Pairs{{3, "three"}, {1, "one"}, {2, "two"}}));

    // Removing from either side takes the pair off both; a later pair goes to the end.
    EXPECT_TRUE(map.Remove(1));
    EXPECT_TRUE(map.Remove(std::string("three")));
    // A side that is already gone gives false here, while a lookup with [] would throw.
    EXPECT_FALSE(map.Remove(1));
    EXPECT_FALSE(map.Remove(std::string("three")));
    EXPECT_FALSE(view.ContainsKey(std::string("one")));
    EXPECT_FALSE(view.ContainsKey(3));
    map.Add(1, "uno");
    EXPECT_EQ(Walk(view), (Pairs{{2, "two"}, {1, "uno"}}));
    EXPECT_EQ(view.Count(), 2u);

    map.Clear();
    EXPECT_EQ(view.Count(), 0u);
    EXPECT_TRUE(Walk(view).empty());
    EXPECT_FALSE(view.ContainsKey(2));
    // Cleared sides can be paired anew.
    map.Add(2, "one");
    EXPECT_EQ(view[std::string("one")], 2);
}

TEST(LayoutMap, MissingKeysAreProgrammingErrors) {
    Map<int, std::string> map;
    map.Add(1, "one");
    // A missing side throws in both directions, unlike std::map's [], which would insert a default
    // entry.
    EXPECT_THROW(map[2], std::out_of_range);
    EXPECT_THROW(map[std::string("two")], std::out_of_range);
}

TEST(LayoutMap, AddingASidePresentAlreadyFailsAndChangesNothing) {
    struct Case {
        const char* name;
        int key;
        const char* value;
    };
    // In the last case key 1 belongs to "one" and value "two" belongs to key 2, so accepting the
    // pair would break two entries at once.
    const Case cases[] = {
        {"same key", 1, "uno"},
        {"same value", 5, "one"},
        {"same pair", 1, "one"},
        {"key of one pair, value of another", 1, "two"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map<int, std::string> map;
        map.Add(1, "one");
        map.Add(2, "two");
        EXPECT_THROW(map.Add(c.key, c.value), std::invalid_argument);
        // Order and both lookups are checked after the throw, since a half-done Add could change
        // one side and not the other.
        EXPECT_EQ(Walk(map), (Pairs{{1, "one"}, {2, "two"}}));
        EXPECT_EQ(map[1], "one");
        EXPECT_EQ(map[std::string("two")], 2);
    }
}

// Handles compare by identity: two equal items are two entries.
TEST(LayoutMap, SharedItemsAreKeyedByIdentity) {
    struct Item {
        std::string name;
    };
    Map<const void*, std::shared_ptr<Item>> map;
    auto first = std::make_shared<Item>(Item{"crate"});
    auto second = std::make_shared<Item>(Item{"crate"});
    // Only the addresses of these ints matter; they serve as two distinct keys.
    int slotA = 0;
    int slotB = 0;
    map.Add(&slotA, first);
    map.Add(&slotB, second);
    EXPECT_EQ(map[first], &slotA);
    EXPECT_EQ(map[second], &slotB);
    EXPECT_FALSE(map.ContainsKey(std::make_shared<Item>(Item{"crate"})));
}

}  // namespace
