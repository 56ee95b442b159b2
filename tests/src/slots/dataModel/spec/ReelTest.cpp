/*
 * Checks how a reel wraps positions onto its strip, finds and counts entries, turns names into
 * symbol ids and picks the symbol at an offset. The helpers build a strip as a shared list, wrap
 * it in a Reel and map a small spec that knows A, B and C as 1, 2 and 3. Ids come from looking the
 * strip's names up in that spec, and the reel keeps them between calls. Several tests therefore
 * change the shared list behind the reel's back and check when the kept ids are dropped.
 */
#include "slots/dataModel/spec/Reel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"
#include "src/slots/support/SlotsSpecMapping.h"

namespace lumi {
namespace {

Strip strip(std::vector<std::string> names) { return std::make_shared<std::vector<std::string>>(std::move(names)); }

// Length 0 gives a strip that exists but is empty, which differs from the default Reel() used in
// the last test.
Reel reelOf(std::size_t length) { return Reel(strip(std::vector<std::string>(length, "A"))); }

// "Joker" is left out on purpose of the tests that use it: on a strip it stands for a name the
// spec does not know.
std::shared_ptr<SlotMachineSpec> machine() {
    return testing::SlotsSpecMapping().spec(
        R"({"symbols": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}, {"id": 3, "name": "C"}]})");
}

TEST(ReelTest, any_position_wraps_onto_the_strip_with_its_fraction) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Row {
        std::size_t length;
        double value;
        double index;
    };
    // The result lies from 0 up to but not including the length. So -23.5 on ten entries leaves
    // -3.5, and adding 10 gives 6.5. The tiny negative value is the edge case: adding 10 to it
    // rounds to exactly 10, which is off the strip, so 0 is expected.
    const Row rows[] = {
        {10, 23.5, 3.5},
        {10, -1, 9},
        {10, -0.000000000000000001, 0},
        {10, 10, 0},
        {10, 0, 0},
        {10, 9.75, 9.75},
        {10, -10, 0},
        {10, -23.5, 6.5},
        {10, 1e15 + 3, 3},
        {10, -1e15 - 3, 7},
        {1, 7.25, 0.25},
        // A strip holds no position for a value that is not finite, and an empty strip none at all.
        {10, std::nan(""), 0},
        {10, inf, 0},
        {10, -inf, 0},
        {0, 5, 0},
        {0, -1, 0},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(reelOf(row.length).makeValidReelIndex(row.value), row.index) << row.length << " / " << row.value;
    // Huge values land on the strip at once.
    for (double huge : {1e300, -1e300, 4294967296.5, -9007199254740993.0}) {
        // At this size a double's rounding decides the exact position, so only the range is
        // checked.
        const double index = reelOf(7).makeValidReelIndex(huge);
        EXPECT_GE(index, 0) << huge;
        EXPECT_LT(index, 7) << huge;
    }
}

TEST(ReelTest, entries_are_counted_and_found_by_name) {
    const Reel reel(strip({"A", "B", "A", "C"}));
    EXPECT_EQ(reel.countSymbolsByName("A"), 2);
    EXPECT_EQ(reel.countSymbolsByName("Z"), 0);
    struct Row {
        const char* name;
        int32_t start;
        int32_t index;
    };
    // The search runs from the start to the end of the strip and does not wrap: "A" from 3 gives
    // -1 although it stands at 0 and 2. A negative start counts as the beginning, and a start at
    // or past the length finds nothing.
    const Row rows[] = {{"A", 0, 0}, {"A", 1, 2}, {"A", 2, 2}, {"A", 3, -1}, {"C", 3, 3},
                        {"C", -5, 3}, {"Z", 0, -1}, {"A", 4, -1}, {"A", 100, -1}};
    for (const Row& row : rows) EXPECT_EQ(reel.indexOfSymbolName(row.name, row.start), row.index) << row.name << row.start;
    EXPECT_EQ(reel.indexOfSymbolName("B"), 1);
}

TEST(ReelTest, symbol_ids_follow_the_strip_and_an_unknown_name_reads_minus_one) {
    const auto spec = machine();
    const Reel reel(strip({"A", "B", "A", "Joker", "C"}));
    // The unknown name keeps its place as -1, so an index into the ids is also an index into the
    // strip.
    EXPECT_EQ(reel.getSymbolIds(*spec), (std::vector<int32_t>{1, 2, 1, -1, 3}));
    EXPECT_EQ(reel.countSymbols(*spec, 1), 2);
    EXPECT_EQ(reel.countSymbols(*spec, 3), 1);
    EXPECT_EQ(reel.countSymbols(*spec, 7), 0);
}

TEST(ReelTest, the_ids_are_made_again_when_the_strip_changes_length_is_shuffled_or_copied_over) {
    const auto spec = machine();
    Reel reel(strip({"A", "B", "C", "A"}));
    ASSERT_EQ(reel.getSymbolIds(*spec), (std::vector<int32_t>{1, 2, 3, 1}));
    // Kept while the length stays.
    (*reel.strip())[0] = "C";
    // Entry 0 is now "C", yet its id still reads 1, because a change of length is what the reel
    // notices. Code that replaces an entry in place cannot count on fresh ids.
    EXPECT_EQ(reel.getSymbolIds(*spec)[0], 1);
    reel.strip()->push_back("B");
    // The fifth entry makes the reel build all ids again, so the earlier change at entry 0 appears
    // now as 3.
    EXPECT_EQ(reel.getSymbolIds(*spec), (std::vector<int32_t>{3, 2, 3, 1, 2}));

    // Compares against a fresh lookup by name, since the order after a shuffle is not known. It
    // needs all names on the strip to be in the spec, because the looked-up symbol is followed
    // without a check.
    auto idsMatch = [&](const Reel& r) {
        const auto& ids = r.getSymbolIds(*spec);
        for (std::size_t i = 0; i < r.symbols().size(); ++i)
            if (ids[i] != spec->getSymbolByName(r.symbols()[i])->id) return false;
        return ids.size() == r.symbols().size();
    };
    (*reel.strip())[1] = "A";
    // The strip still has five entries, so the length cannot reveal the edit just made; the
    // shuffle itself has to drop the ids.
    reel.shuffle();
    EXPECT_TRUE(idsMatch(reel));
    // Five entries again, so that copyFrom() and not a new length must be what renews the ids.
    reel.copyFrom(Reel(strip({"B", "B", "B", "B", "B"})));
    EXPECT_TRUE(idsMatch(reel));
    EXPECT_EQ(reel.getSymbolIds(*spec), (std::vector<int32_t>{2, 2, 2, 2, 2}));
}

TEST(ReelTest, shuffling_reorders_the_shared_strip_and_copying_takes_a_list_of_its_own) {
    const Strip shared = strip({"A", "B", "C", "A", "B", "C", "A", "A"});
    Reel reel(shared);
    reel.shuffle();
    // Compares the pointers: the reel still holds the very list it was given, and other holders of
    // that list see the new order.
    EXPECT_EQ(reel.strip(), shared);
    // A copy is sorted, which leaves the strip alone and shows that the shuffle neither lost nor
    // doubled an entry.
    auto sorted = reel.symbols();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"A", "A", "A", "A", "B", "B", "C", "C"}));

    const Reel source(strip({"C", "B"}));
    reel.copyFrom(source);
    EXPECT_EQ(reel.symbols(), (std::vector<std::string>{"C", "B"}));
    (*source.strip())[0] = "A";
    EXPECT_EQ(reel.symbols()[0], "C");
}

TEST(ReelTest, the_symbol_at_an_offset_is_the_one_named_in_its_cell) {
    const auto spec = machine();
    const Reel reel(strip({"A", "B", "Joker"}));
    struct Row {
        double offset;
        const char* name;  // null: no symbol
    };
    // Offsets wrap first and then lose their fraction: 4.7 on three entries becomes 1.7, which is
    // cell 1, "B". And -0.5 becomes 2.5, cell 2, whose "Joker" has no symbol in the spec.
    const Row rows[] = {{0, "A"}, {1.99, "B"}, {4.7, "B"}, {-0.5, nullptr}, {-1.5, "B"}, {2, nullptr}};
    for (const Row& row : rows) {
        const auto symbol = reel.getSymbol(row.offset, *spec);
        if (row.name) {
            ASSERT_TRUE(symbol) << row.offset;
            EXPECT_EQ(symbol->name, row.name) << row.offset;
        } else {
            EXPECT_FALSE(symbol) << row.offset;
        }
    }
    // A reel made without a strip gives no symbol for an offset.
    EXPECT_FALSE(Reel().getSymbol(0, *spec));
}

}  // namespace
}  // namespace lumi
