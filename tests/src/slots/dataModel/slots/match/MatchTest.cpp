// The paytable's matches count strip-stop combinations of a small machine: strips [S, A, B],
// [A, B, C, D] and [S, S, A, B, C] seen through a window one row high.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/error/Error.h"
#include "slots/dataModel/slots/match/BaseMatch.h"
#include "slots/dataModel/slots/match/BonusMatch.h"
#include "slots/dataModel/slots/match/ColumnCountMatch.h"
#include "slots/dataModel/slots/match/LineMatch.h"
#include "slots/dataModel/slots/match/LineScatterMatch.h"
#include "slots/dataModel/slots/match/ScatterMatch.h"
#include "slots/dataModel/spec/Reel.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"

using namespace lumi;

namespace {

std::shared_ptr<Reel> reel(std::vector<std::string> strip) {
    return std::make_shared<Reel>(std::make_shared<std::vector<std::string>>(std::move(strip)));
}

std::shared_ptr<SlotMachineSpec> spec(int32_t windowHeight = 1) {
    auto spec = std::make_shared<SlotMachineSpec>();
    spec->reelData = {{reel({"S", "A", "B"}), reel({"A", "B", "C", "D"}), reel({"S", "S", "A", "B", "C"})}};
    spec->windowHeight = windowHeight;
    return spec;
}
const SlotMachineSpec& machine(int32_t windowHeight = 1) {
    static const auto one = spec(1), two = spec(2);
    return windowHeight == 2 ? *two : *one;
}

template <typename M>
std::shared_ptr<BaseMatch> match(std::vector<std::string> symbols, std::vector<int32_t> counts) {
    auto m = std::make_shared<M>();
    m->symbols = std::move(symbols);
    m->counts = std::move(counts);
    return m;
}

struct CountRow {
    const char* name;
    std::function<std::shared_ptr<BaseMatch>()> make;
    int32_t windowHeight;
    std::vector<int64_t> expected;
};

class MatchCountTest : public ::testing::TestWithParam<CountRow> {};

TEST_P(MatchCountTest, counts_the_combinations_of_each_entry) {
    const CountRow& row = GetParam();
    EXPECT_EQ(row.make()->test(machine(row.windowHeight), 0), row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MatchCountTest,
    ::testing::Values(
        // A on the first two reels (1 × 1 × 5), then on all three (1 × 1 × 1).
        CountRow{"line", [] { return match<LineMatch>({"A"}, {2, 3}); }, 1, {5, 1}},
        // Each symbol in turn, each count in turn; a symbol a reel lacks makes 0.
        CountRow{"line_two_symbols", [] { return match<LineMatch>({"A", "S"}, {1, 3}); }, 1, {20, 1, 20, 0}},
        // The first reel lacks C: no run of C at all.
        CountRow{"line_of_a_symbol_the_first_reel_lacks", [] { return match<LineMatch>({"C"}, {1, 3}); }, 1, {0, 0}},
        // S or A on the first two reels: 2 × 1 × 5.
        CountRow{"line_scatter", [] { return match<LineScatterMatch>({"S", "A"}, {2}); }, 1, {10}},
        // S on exactly 0, 1 and 2 reels.
        CountRow{"scatter", [] { return match<ScatterMatch>({"S"}, {3, 4, 5}); }, 1, {24, 28, 8}},
        // S on every reel is impossible (reel 1 has none); an entry beyond the reels counts 0.
        CountRow{"scatter_all_reels", [] { return match<ScatterMatch>({"S"}, {0, 0, 0, 0, 0}); }, 1,
                 {24, 28, 8, 0, 0}},
        // Two visible rows: a stop shows S when S stands in either row.
        CountRow{"scatter_two_rows", [] { return match<ScatterMatch>({"S"}, {0, 0}); }, 2, {4, 24}}),
    [](const ::testing::TestParamInfo<CountRow>& info) { return std::string(info.param.name); });

TEST(MatchTest, the_base_and_the_column_count_cannot_count) {
    for (const auto& m : {std::make_shared<BaseMatch>(), std::static_pointer_cast<BaseMatch>(std::make_shared<ColumnCountMatch>()),
                          std::static_pointer_cast<BaseMatch>(std::make_shared<BonusMatch>())}) {
        try {
            m->test(machine(), 0);
            ADD_FAILURE() << m->reflectedClass().shortName() << " counted";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "Must override in derived class.");
        }
    }
}

TEST(MatchTest, a_reel_set_the_machine_lacks_is_refused) {
    for (int32_t index : {-1, 1}) EXPECT_THROW(match<LineMatch>({"A"}, {2})->test(machine(), index), Error) << index;
}

TEST(MatchTest, spin_types_allow_every_kind_unless_listed) {
    BaseMatch m;
    EXPECT_TRUE(m.isSpinType("BET")) << "unset";
    m.spinTypes = std::vector<std::string>{};
    EXPECT_TRUE(m.isSpinType("FREE")) << "empty";
    m.spinTypes = std::vector<std::string>{"FREE"};
    EXPECT_TRUE(m.isSpinType("FREE"));
    EXPECT_FALSE(m.isSpinType("BET"));
}

TEST(MatchTest, symbols_are_counted_together_and_their_ids_come_from_the_spec) {
    auto m = match<LineScatterMatch>({"S", "A"}, {});
    EXPECT_EQ(m->countSymbolsByName(*reel({"S", "S", "A", "B", "C"})), 3);
    const auto machine = spec();
    for (auto [name, id] : {std::pair{"S", 4}, std::pair{"A", 9}}) {
        auto symbol = std::make_shared<Symbol>();
        symbol->name = name;
        symbol->id = id;
        machine->symbols.push_back(symbol);
    }
    EXPECT_EQ(m->getSymbolId(*machine, "A"), 9);
    EXPECT_EQ(m->getSymbolId(*machine, "S"), 4);
    EXPECT_EQ(m->getSymbolId(*machine, "B"), -1) << "not a symbol of the match";
}

}  // namespace
