/*
 * Checks the scripted sources that other tests use for predictable draws: they repeat their list
 * from the start when it runs out, and can be told to fail.
 */
#include "platform/random/SequenceRandomSource.h"
#include "platform/random/SequenceSecureRandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace lumi;

TEST(SequenceRandomSourceTest, gives_its_numbers_in_turn_and_starts_again) {
    SequenceRandomSource source({0.25, 0.5});
    EXPECT_EQ(source.next(), 0.25);
    EXPECT_EQ(source.next(), 0.5);
    EXPECT_EQ(source.next(), 0.25);
    EXPECT_EQ(source.draws(), 3u);
}

TEST(SequenceRandomSourceTest, refuses_numbers_a_real_source_never_gives) {
    // The valid 0.5 in front makes sure the whole list is checked and not just its first number.
    for (double bad : {1.0, -0.125, std::nan(""), std::numeric_limits<double>::infinity()}) {
        EXPECT_THROW(SequenceRandomSource({0.5, bad}), std::invalid_argument) << bad;
    }
    EXPECT_THROW(SequenceRandomSource({}), std::invalid_argument);
}

TEST(SequenceSecureRandomSourceTest, gives_its_bytes_in_turn_or_fails_while_told_to) {
    SequenceSecureRandomSource source({1, 2, 3});
    std::vector<uint8_t> out(5);
    ASSERT_TRUE(source.fill(out));
    // Five bytes from a list of three wrap round after the third: 1, 2, 3, then 1, 2.
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 1, 2}));
    source.setFailing(true);
    EXPECT_FALSE(source.fill(out));
    EXPECT_FALSE(SequenceSecureRandomSource::failing().fill(out));
}
