/*
 * Pins the shared random generator to exact words for known seeds, and checks its seeding on first
 * use and its normalised form. The state is static, so each test seeds or resets it before
 * drawing.
 */
#include "core/util/XORShift.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SequenceRandomSource.h"

using namespace lumi;

TEST(XORShiftTest, steps_follow_xorshift128_with_shifts_11_19_8) {
    XORShift::seed(1, 2, 3, 4);
    // By hand: 1 ^ (1 << 11) = 2049, 2049 ^ (2049 >> 8) = 2057, and 2057 ^ 4 ^ (4 >> 19) = 2061.
    EXPECT_EQ(XORShift::generate(), 2061.0);
    EXPECT_EQ(XORShift::generate(), 6175.0);
    EXPECT_EQ(XORShift::generate(), 4.0);
    // Words with their top bits set: the left shift is cut to 32 bits, the right shifts are
    // logical.
    XORShift::seed(0x80000001u, 0xdeadbeefu, 0x12345678u, 0x9abcdef0u);
    EXPECT_EQ(XORShift::generate(), 440190382.0);
    EXPECT_EQ(XORShift::generate(), 2849331904.0);
}

TEST(XORShiftTest, the_first_use_seeds_four_words_from_the_uniform_source) {
    auto source = std::make_shared<SequenceRandomSource>(std::vector<double>{0.5, 0.25, 0.75, 0.1});
    ScopedRandomSources known(source);
    XORShift::reset();
    // Seeded with 1073741823, 536870911, 1610612735 and 214748364.
    EXPECT_EQ(XORShift::generate(), 3423390381.0);
    XORShift::generate();
    // The second generate takes nothing more from the source: seeding happens once, with one draw
    // for each word.
    EXPECT_EQ(source->draws(), 4u);
}

TEST(XORShiftTest, normalised_draws_are_the_word_over_two_to_the_32_and_stay_below_one) {
    // This state steps to the largest word, 2^32 - 1.
    XORShift::seed(0, 0, 0, 0xffffe000u);
    // The first word is 0, so the step leaves w ^ (w >> 19) = 0xffffe000 ^ 0x1fff = 0xffffffff.
    const double top = XORShift::generate(true);
    EXPECT_EQ(top, 4294967295.0 / 4294967296.0);
    EXPECT_LT(top, 1.0);

    XORShift::seed(1, 2, 3, 4);
    EXPECT_EQ(XORShift::generate(true), 2061.0 / 4294967296.0);
    for (int i = 0; i < 10000; ++i) {
        const double x = XORShift::generate(true);
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
    }
}
