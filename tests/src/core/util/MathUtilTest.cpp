/*
 * Tests the random, bit-counting, comparing, rounding and fast trigonometric functions of
 * MathUtil. Random results are made predictable by a ScopedRandomSources object, which supplies
 * known draws or bytes for as long as it lives. Many rows feed in NaN, infinities or values beyond
 * 32 bits, because the integer functions convert their input to 32 bits first and must still give
 * a defined result.
 */
#include "core/util/MathUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/random/ScopedRandomSources.h"
#include "platform/random/SeededRandomSource.h"
#include "platform/random/SequenceRandomSource.h"
#include "platform/random/SequenceSecureRandomSource.h"

using namespace lumi;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Makes a source that hands out exactly these values, so a test can work out the result of each
// draw by hand.
std::shared_ptr<SequenceRandomSource> draws(std::vector<double> values) {
    return std::make_shared<SequenceRandomSource>(std::move(values));
}

}  // namespace

// The draw is spread over max - min + 1 values and rounded down. For 3..5, 0.3333 * 3 is just
// below 1 and gives 3, while 0.34 * 3 = 1.02 gives 4. For -3..-1, a draw of 0.99 lands on -0.03,
// which rounds down to -1; cutting the fraction would give 0, outside the range.
TEST(MathUtilTest, rand_int_maps_draws_onto_both_bounds) {
    struct Row {
        double min, max, draw;
        int32_t result;
    };
    const Row rows[] = {
        {0, 0, 0.0, 0},    {0, 0, 0.999999, 0},  {3, 5, 0.0, 3},    {3, 5, 0.3333, 3},   {3, 5, 0.34, 4},
        {3, 5, 0.999999, 5},
        // Negative ranges are rounded down, so they stay inside their bounds.
        {-3, -1, 0.0, -3}, {-3, -1, 0.5, -2},    {-3, -1, 0.99, -1},
        // Bounds that are no whole numbers go through the 32-bit conversion; the extremes do
        // not overflow.
        {kNaN, kInf, 0.5, 0}, {-2147483648.0, 2147483647.0, 0.0, -2147483647 - 1},
        {-2147483648.0, 2147483647.0, 0.999999999, 2147483643},
    };
    for (const Row& r : rows) {
        // The source lives for one pass of the loop, so each row starts with its own draw.
        ScopedRandomSources known(draws({r.draw}));
        EXPECT_EQ(MathUtil::randInt(r.min, r.max), r.result) << r.min << ".." << r.max << " draw " << r.draw;
    }
}

TEST(MathUtilTest, rand_int_gives_each_value_of_its_range_equally_often) {
    // A fixed seed makes the counts the same in every run, and the tolerance of 500 is about six
    // standard deviations.
    ScopedRandomSources seeded(std::make_shared<SeededRandomSource>(11));
    std::map<int32_t, int> counts;
    for (int i = 0; i < 30000; ++i) ++counts[MathUtil::randInt(3, 5)];
    ASSERT_EQ(counts.size(), 3u);
    // 10,000 expected each; the standard deviation is 82.
    for (int v : {3, 4, 5}) EXPECT_NEAR(counts[v], 10000, 500) << v;
}

// The bounds 0.5 and 1 become 500 and 1000 thousandths, which makes 501 possible values. A draw of
// 0.9999999 reaches the last of them, so the upper bound itself can come out.
TEST(MathUtilTest, rand_number_gives_thousandths_from_min_to_max) {
    {
        ScopedRandomSources low(draws({0.0}));
        EXPECT_EQ(MathUtil::randNumber(0.5, 1), 0.5);
    }
    {
        ScopedRandomSources high(draws({0.9999999}));
        EXPECT_EQ(MathUtil::randNumber(0.5, 1), 1.0);
    }
    ScopedRandomSources seeded(std::make_shared<SeededRandomSource>(3));
    for (int i = 0; i < 2000; ++i) {
        const double x = MathUtil::randNumber(0.5, 1);
        ASSERT_GE(x, 0.5);
        ASSERT_LE(x, 1.0);
        // Rounding to thousandths must change nothing, which shows that the result has no finer
        // digits.
        ASSERT_EQ(std::round(x * 1000) / 1000, x);
    }
}

TEST(MathUtilTest, rand_number_is_rand_int_of_the_thousandfold_bounds_over_1000) {
    for (double draw : {0.0, 0.25, 0.5, 0.777, 0.9999999}) {
        int32_t whole = 0;
        {
            // The inner block ends this source before the next one is made, so both functions see
            // the same draw. With 0.25, randInt gives 200 + 50 = 250 and randNumber must give
            // 0.25.
            ScopedRandomSources known(draws({draw}));
            whole = MathUtil::randInt(200, 400);
        }
        ScopedRandomSources known(draws({draw}));
        EXPECT_EQ(MathUtil::randNumber(0.2, 0.4), whole / 1000.0) << draw;
    }
}

TEST(MathUtilTest, count_bits_counts_the_unsigned_32_bit_form) {
    struct Row {
        double value;
        int32_t bits;
    };
    // Values wrap modulo 2^32 before counting: -1 becomes 32 set bits, and 2^32 + 3 becomes 3,
    // which has two. NaN and infinity become 0.
    const Row rows[] = {{0, 0}, {5, 2}, {1, 1}, {255, 8}, {-1, 32}, {-2, 31}, {4294967295.0, 32},
                        {4294967296.0 + 3, 2}, {kNaN, 0}, {kInf, 0}};
    for (const Row& r : rows) EXPECT_EQ(MathUtil::countBits(r.value), r.bits) << r.value;
}

TEST(MathUtilTest, number_cmp_orders_and_puts_nan_last) {
    struct Row {
        double x, y;
        int32_t result;
    };
    // A NaN on either side gives 1, whichever place it stands in, and the two zeros compare as
    // equal.
    const Row rows[] = {{1, 2, -1}, {2, 2, 0}, {3, 2, 1}, {-0.0, 0.0, 0}, {-kInf, kInf, -1},
                        {kNaN, 1, 1}, {1, kNaN, 1}, {kNaN, kNaN, 1}};
    for (const Row& r : rows) EXPECT_EQ(MathUtil::numberCmp(r.x, r.y), r.result) << r.x << " " << r.y;
}

TEST(MathUtilTest, rounding_functions) {
    struct Aesthetic {
        double v, digits, mode;
        uint32_t result;
    };
    // The result keeps digits + 1 leading digits. 12345 has its highest digit at 10^4, so with
    // digits 2 the step is 10^(4 - 2) = 100. Mode 1 rounds up, 2 to the nearest and 3 down, and
    // the unknown mode 99 acts like 3. With digits 5 or -8 the exponent would be -1 or 12, outside
    // the range, and the result is 0. -1 wraps to 4294967295 before rounding.
    const Aesthetic aesthetic[] = {
        {12345, 2, 3, 12300}, {12345, 2, 1, 12400}, {12345, 2, 2, 12300}, {12355, 2, 2, 12400},
        {12345, 2, 99, 12300}, {12345, 0, 3, 10000}, {12345, 4, 1, 12345}, {7, 0, 3, 7},
        // m - digits outside 0..11
        {12345, 5, 3, 0}, {12345, -8, 3, 0}, {0, 2, 3, 0}, {0, 0, 3, 0},
        // the 32-bit conversion of v
        {kNaN, 0, 3, 0}, {-1, 0, 3, 4000000000u},
    };
    for (const Aesthetic& r : aesthetic)
        EXPECT_EQ(MathUtil::aestheticRound(r.v, r.digits, r.mode), r.result) << r.v << " " << r.digits << " " << r.mode;
    EXPECT_EQ(MathUtil::aestheticRound(12345, 2), 12300u);  // rounds down unless told

    struct Chips {
        double in, out;
    };
    // From 1000 up only the leading digit is kept, so 12345 gives 10000. Below that only the
    // fraction is cut: 999.9 gives 999, not 900.
    const Chips down[] = {{999.9, 999}, {12345, 10000}, {1000, 1000}, {1999, 1000}, {0, 0},
                          {4294967295.0, 4000000000.0}, {kNaN, 0}};
    for (const Chips& r : down) EXPECT_EQ(MathUtil::roundChipsDown(r.in), r.out) << r.in;

    // The reward never falls below 1000, even for 0, a negative amount or NaN. Any fraction above
    // a full thousand counts, so 3000.5 goes up to 4000.
    const Chips reward[] = {{1, 1000}, {1234, 2000}, {3000, 3000}, {0, 1000}, {999.5, 1000},
                            {3000.5, 4000}, {-5, 1000}, {kNaN, 1000}};
    for (const Chips& r : reward) EXPECT_EQ(MathUtil::roundChipRewardUpToNearest1000(r.in), r.out) << r.in;

    struct Multiple {
        double value, multipleOf, result;
    };
    // Positive values go to the nearest multiple with halves going up: 7.5 / 5 = 1.5 gives 10. The
    // negative values move towards zero instead, so -8 gives -5. The sign of the multiple does not
    // change the result for 7.
    const Multiple multiples[] = {{7, 5, 5},   {8, 5, 10},   {7.5, 5, 10}, {10, 5, 10}, {0, 5, 0},
                                  {-7, 5, -5}, {-8, 5, -5},  {-12, 5, -10}, {7, -5, 5}, {2.25, 0.5, 2.5}};
    for (const Multiple& r : multiples)
        EXPECT_DOUBLE_EQ(MathUtil::roundToNearestMultiple(r.value, r.multipleOf), r.result) << r.value << " " << r.multipleOf;
    // There is no multiple of zero to round to, and the result is NaN rather than 0.
    EXPECT_TRUE(std::isnan(MathUtil::roundToNearestMultiple(7, 0)));
}

// Each id uses up eight bytes but is built from the first four, the first byte being the highest.
// The other four are skipped, which is why the second id starts at 0xa1.
TEST(MathUtilTest, secure_random_id_reads_the_first_four_of_eight_bytes_big_endian) {
    ScopedRandomSources known(std::make_shared<SequenceSecureRandomSource>(
        std::vector<uint8_t>{0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xde, 0xf0, 0xa1, 0xb2, 0xc3, 0xd4}));
    EXPECT_EQ(MathUtil::secureRandomId(), 0x12345678u);
    EXPECT_EQ(MathUtil::secureRandomId(), 0xa1b2c3d4u);  // the second id starts at the ninth byte

    // When the secure source fails, the error must reach the caller instead of an id being made
    // up.
    ScopedRandomSources none(std::make_shared<SequenceSecureRandomSource>(SequenceSecureRandomSource::failing()));
    EXPECT_THROW(MathUtil::secureRandomId(), std::runtime_error);
}

// The angle is moved by full turns into the range around zero and a parabola then stands in for
// the curve. For -20, three turns of 6.28318531 lead to about -1.15. The exact values pin the
// approximation itself, and the last check keeps the sine within 0.0011 of the real one.
TEST(MathUtilTest, fast_sine_and_cosine_follow_the_parabola_after_the_stepwise_wrap) {
    struct Row {
        double angle, sin, cos;
    };
    // The approximation's own values: within a turn and after one or three steps of the wrap.
    const Row rows[] = {
        {0, 0.0, 0.9999999895868144},
        {0.5, 0.479328934043031, 0.878191385550622},
        {1.5707963, 0.9999999895868142, 1.8322213805346904e-08},
        {3, 0.14008938413795113, -0.9900612971517437},
        {3.14159265, -1.1280605752769456e-08, -0.9999999895868142},
        {-2, -0.9097958428064246, -0.41574792970547847},
        {10, -0.5442185688054052, -0.8397727329406369},
        {-20, -0.9134289175588958, 0.40764507483203616},
    };
    for (const Row& r : rows) {
        EXPECT_DOUBLE_EQ(MathUtil::fastSin(r.angle), r.sin) << r.angle;
        EXPECT_DOUBLE_EQ(MathUtil::fastCos(r.angle), r.cos) << r.angle;
        EXPECT_NEAR(MathUtil::fastSin(r.angle), std::sin(r.angle), 0.0011) << r.angle;
    }
}

TEST(MathUtilTest, fast_sine_and_cosine_end_for_every_angle) {
    for (double bad : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(MathUtil::fastSin(bad))) << bad;
        EXPECT_TRUE(std::isnan(MathUtil::fastCos(bad))) << bad;
    }
    // Far out, a step of the wrap no longer changes the angle at all.
    for (double huge : {1e17, -1e17, 1e300, std::numeric_limits<double>::max()}) {
        const double s = MathUtil::fastSin(huge), c = MathUtil::fastCos(huge);
        EXPECT_LE(std::fabs(s), 1.0011) << huge;
        EXPECT_LE(std::fabs(c), 1.0011) << huge;
    }
    // A hundred turns out, the remainder lands where the steps would.
    EXPECT_NEAR(MathUtil::fastSin(1 + 100 * 6.28318531), MathUtil::fastSin(1), 1e-9);
    // The same distance in the negative direction, where the wrap has to go upwards.
    EXPECT_NEAR(MathUtil::fastCos(-1 - 100 * 6.28318531), MathUtil::fastCos(-1), 1e-9);
}
