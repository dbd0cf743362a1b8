// The after-detail reminder's arithmetic: a truncating remainder compared with the minimum itself.
#include <gtest/gtest.h>

#include "app/catalog/WallpapersUI.h"

namespace {

struct Case {
    int count;
    long long minimum, frequency;
    bool neverApplied, due;
};

TEST(ApplyReminderRule, RemainderMustEqualTheMinimum) {
    const Case cases[] = {
        // minimum 2, frequency 4: counts 2, 6, 10 and no other.
        {1, 2, 4, true, false}, {2, 2, 4, true, true},  {3, 2, 4, true, false}, {4, 2, 4, true, false},
        {6, 2, 4, true, true},  {10, 2, 4, true, true}, {11, 2, 4, true, false},
        // a recorded wallpaper change turns the rule off
        {6, 2, 4, false, false},
        // the defaults: a minimum at or above the frequency never matches
        {1000, 1000, 4, true, false}, {1004, 1000, 4, true, false},
        // frequency 0: the remainder is the count itself
        {5, 5, 0, true, true}, {6, 5, 0, true, false},
        // negative counts keep their sign (truncating remainder) and stay below the minimum
        {-2, -2, 4, true, true}, {-6, 2, 4, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::WallpapersUI::ReminderDueAfterDetail(c.count, c.minimum, c.frequency, c.neverApplied), c.due)
            << "count " << c.count << " min " << c.minimum << " freq " << c.frequency << " never " << c.neverApplied;
}

}  // namespace
