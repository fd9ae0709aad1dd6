/*
 * Checks that each of three update flags is set exactly when the stored frame count is a multiple
 * of its period.
 */
#include "app/utils/update_state.h"

#include <gtest/gtest.h>

using Utils::UpdateState;

namespace {

TEST(UpdateState, FlagsFollowTheFrameCountPeriods) {
    // 91 is 7 * 13, 203 is 7 * 29, 377 is 13 * 29 and 2639 is 7 * 13 * 29, so each combination of
    // flags occurs. Zero and -14 count as multiples too.
    const struct {
        int64_t frame;
        bool high;    // every 7th
        bool medium;  // every 13th
        bool low;     // every 29th
    } cases[] = {
        {0, true, true, true},       {1, false, false, false},  {7, true, false, false},
        {13, false, true, false},    {29, false, false, true},  {91, true, true, false},
        {203, true, false, true},    {377, false, true, true},  {2639, true, true, true},
        {2640, false, false, false}, {-14, true, false, false},
    };
    for (const auto& c : cases) {
        UpdateState::SetFrameCount(c.frame);
        EXPECT_EQ(UpdateState::FrameCount(), c.frame);
        EXPECT_EQ(UpdateState::HighPriorityPrimeUpdate(), c.high) << "frame " << c.frame;
        EXPECT_EQ(UpdateState::MediumPriorityPrimeUpdate(), c.medium) << "frame " << c.frame;
        EXPECT_EQ(UpdateState::LowPriorityPrimeUpdate(), c.low) << "frame " << c.frame;
    }
    // The count is static, so it is left at 0 for whatever runs next.
    UpdateState::SetFrameCount(0);
}

}  // namespace
