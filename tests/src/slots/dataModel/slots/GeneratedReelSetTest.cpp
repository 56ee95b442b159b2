/*
 * Checks that symbol counts given per reel become strips holding exactly those counts, with a
 * name's entries spread around the strip. The tests of strip content go through generate(), which
 * fills a GeneratedReelSet and copies its strips out as plain strings for tally() and
 * evenlySpread() to judge. They expect properties of a strip and pin no order of symbols to a
 * seed. The fixture seeds the static XORShift source before a test and resets it afterwards, and
 * the random test seeds it again for each run.
 */
#include "slots/dataModel/slots/GeneratedReelSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "core/util/XORShift.h"
#include "src/server/support/RecordingConsoleLog.h"

namespace lumi {
namespace {

using Counts = std::map<std::string, std::vector<int32_t>>;

// Copies the strings out because the set is a local, gone by the time the caller reads the result.
std::vector<std::vector<std::string>> generate(Counts counts) {
    GeneratedReelSet set;
    set.reelSymbols = std::move(counts);
    const auto generated = set.getReelSymbols();
    std::vector<std::vector<std::string>> strips;
    for (const Strip& strip : *generated) strips.push_back(*strip);
    return strips;
}

// A name not on the strip gets no entry, so an expected map must leave out a zero count: {"A", 0}
// would not equal a map without A.
std::map<std::string, int32_t> tally(const std::vector<std::string>& strip) {
    std::map<std::string, int32_t> counts;
    for (const auto& name : strip) ++counts[name];
    return counts;
}

// A name's entries lie evenly around the strip: each gap between two successive ones is within
// one cell of the strip's length over the count with two symbols on the strip, and the more
// symbols share it the more leeway (fewer than their number less one).
bool evenlySpread(const std::vector<std::string>& strip, const std::string& name) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < strip.size(); ++i)
        if (strip[i] == name) at.push_back(i);
    // A single entry would give a gap of the strip's length modulo itself, which is 0, and fail
    // below; no entry would divide by zero.
    if (at.size() < 2) return true;
    // A strip of one symbol would get a slack of 0, and the >= below would then reject even a
    // perfect gap, hence the floor of 1.
    const double slack = std::max<double>(static_cast<double>(tally(strip).size()) - 1, 1);
    const double ideal = static_cast<double>(strip.size()) / static_cast<double>(at.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The modulo joins the last entry to the first, and adding the size first keeps the
        // unsigned subtraction from wrapping. For A B A A the entries are 0, 2 and 3: the gaps are
        // 2, 1 and 1, the last from (0 + 4 - 3) % 4, against an ideal of 4/3, so the furthest is
        // 2/3 off and passes.
        const std::size_t gap = (at[(i + 1) % at.size()] + strip.size() - at[i]) % strip.size();
        if (std::abs(static_cast<double>(gap) - ideal) >= slack) return false;
    }
    return true;
}

class GeneratedReelSetTest : public ::testing::Test {
protected:
    // A fixed seed makes a failure repeatable, and the reset keeps it from leaking into tests that
    // run later in the same process.
    void SetUp() override { XORShift::seed(40, 41, 42, 43); }
    void TearDown() override { XORShift::reset(); }
};

TEST_F(GeneratedReelSetTest, each_symbol_stands_on_its_reel_as_often_as_counted_and_evenly_spread) {
    struct Row {
        const char* what;
        Counts counts;
        std::vector<std::map<std::string, int32_t>> perReel;
    };
    // Counts are listed by symbol but expected by reel, so a row is read down its columns: with A
    // {1, 0, 2} and B {0, 3, 2}, reel 1 takes 0 and 3 and holds only three B.
    const Row rows[] = {
        {"two and two", {{"A", {2}}, {"B", {2}}}, {{{"A", 2}, {"B", 2}}}},
        {"three and one", {{"A", {3}}, {"B", {1}}}, {{{"A", 3}, {"B", 1}}}},
        {"one symbol", {{"A", {5}}}, {{{"A", 5}}}},
        {"three reels", {{"A", {1, 0, 2}}, {"B", {0, 3, 2}}}, {{{"A", 1}}, {{"B", 3}}, {{"A", 2}, {"B", 2}}}},
        {"uneven", {{"A", {6}}, {"B", {3}}, {"C", {2}}, {"D", {1}}}, {{{"A", 6}, {"B", 3}, {"C", 2}, {"D", 1}}}},
        // The first symbol's list tells the reels; a missing or negative count is none.
        {"short and negative counts", {{"A", {2, -3, 1}}, {"B", {1}}}, {{{"A", 2}, {"B", 1}}, {}, {{"A", 1}}}},
        {"all counts zero", {{"A", {0}}, {"B", {0}}}, {{}}},
    };
    for (const Row& row : rows) {
        const auto strips = generate(row.counts);
        // Has to stop the test on a mismatch, since perReel is indexed by the strips' number
        // below.
        ASSERT_EQ(strips.size(), row.perReel.size()) << row.what;
        for (std::size_t r = 0; r < strips.size(); ++r) {
            EXPECT_EQ(tally(strips[r]), row.perReel[r]) << row.what << ", reel " << r;
            for (const auto& [name, count] : row.perReel[r])
                EXPECT_TRUE(evenlySpread(strips[r], name)) << row.what << ", reel " << r << ", " << name;
        }
    }
    // Two and two alternate.
    const auto pair = generate({{"A", {2}}, {"B", {2}}})[0];
    for (std::size_t i = 0; i + 1 < pair.size(); ++i) EXPECT_NE(pair[i], pair[i + 1]);
}

TEST_F(GeneratedReelSetTest, random_counts_are_always_met_exactly) {
    std::mt19937 random(4040);
    for (int run = 0; run < 300; ++run) {
        const int symbols = std::uniform_int_distribution<int>(1, 8)(random);
        const int reels = std::uniform_int_distribution<int>(1, 5)(random);
        Counts counts;
        for (int s = 0; s < symbols; ++s) {
            auto& list = counts["S" + std::to_string(s)];
            for (int r = 0; r < reels; ++r) list.push_back(std::uniform_int_distribution<int32_t>(0, 12)(random));
        }
        // Seeding by run number makes a run's strips independent of how many numbers earlier runs
        // drew.
        XORShift::seed(static_cast<uint32_t>(run) + 1, 7, 11, 13);
        const auto strips = generate(counts);
        ASSERT_EQ(strips.size(), static_cast<std::size_t>(reels));
        for (int r = 0; r < reels; ++r) {
            std::map<std::string, int32_t> expected;
            std::size_t total = 0;
            for (const auto& [name, list] : counts) {
                // Zeros stay out of the expected map but still count in the total, so a reel whose
                // counts are all 0 must come out as an empty strip.
                if (list[r] > 0) expected[name] = list[r];
                total += static_cast<std::size_t>(list[r]);
            }
            EXPECT_EQ(strips[r].size(), total) << "run " << run << ", reel " << r;
            EXPECT_EQ(tally(strips[r]), expected) << "run " << run << ", reel " << r;
            for (const auto& [name, count] : expected)
                EXPECT_TRUE(evenlySpread(strips[r], name)) << "run " << run << ", reel " << r << ", " << name;
        }
    }
}

TEST_F(GeneratedReelSetTest, the_strips_are_made_once_and_shared_by_every_reel_set) {
    GeneratedReelSet set;
    set.reelSymbols = {{"A", {3, 2}}, {"B", {2, 4}}, {"C", {1, 1}}};
    // Asked before the strips are, so the number of reels must not depend on an earlier
    // getReelSymbols().
    EXPECT_EQ(set.numReels(), 2);
    const auto first = set.getReelSymbols();
    const auto again = set.getReelSymbols();
    ASSERT_EQ(first->size(), 2u);
    // Compares the strip handles themselves, without dereferencing them to their strings.
    for (std::size_t r = 0; r < 2; ++r) EXPECT_EQ((*first)[r], (*again)[r]);
    const auto reels = set.getReels();
    ASSERT_EQ(reels.size(), 1u);
    ASSERT_EQ(reels[0].size(), 2u);
    EXPECT_EQ(reels[0][1]->strip(), (*first)[1]);
}

TEST_F(GeneratedReelSetTest, without_counts_there_are_no_reels) {
    GeneratedReelSet set;
    EXPECT_EQ(set.numReels(), 0);
    EXPECT_TRUE(set.getReelSymbols()->empty());
}

TEST_F(GeneratedReelSetTest, counts_beyond_the_longest_strip_give_that_reel_no_strip_and_an_error) {
    testing::RecordingConsoleLog console;
    // Reel 0 adds up to 60000 + 40000 = 100000 and is still built; reel 1 is one over at 100001.
    // The refused reel keeps its place as an empty strip, so there are still two.
    const auto strips = generate({{"A", {60000, 60001}}, {"B", {40000, 40000}}});
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].size(), 100000u);
    EXPECT_TRUE(strips[1].empty());
    EXPECT_TRUE(console.mentions("reel 1 add up to 100001"));
}

}  // namespace
}  // namespace lumi
