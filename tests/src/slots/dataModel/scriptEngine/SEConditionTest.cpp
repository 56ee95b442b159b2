// The reel-script conditions on a 5 x 3 window: preconditions, the cell, payline, pair, nudge,
// context and reel-set kinds, with the places each reports.

#include "slots/dataModel/scriptEngine/SECondition.h"

#include <gtest/gtest.h>

#include "slots/dataModel/scriptEngine/SEContextValueCondition.h"
#include "slots/dataModel/scriptEngine/SEPairCheckCondition.h"
#include "slots/dataModel/scriptEngine/SEPairNotMatchedCondition.h"
#include "slots/dataModel/scriptEngine/SEPaylinesWithSymbolCountCondition.h"
#include "slots/dataModel/scriptEngine/SEPaylinesWithoutSymbolCountCondition.h"
#include "slots/dataModel/scriptEngine/SEReelHasNudgeCondition.h"
#include "slots/dataModel/scriptEngine/SEReelSetCondition.h"
#include "slots/dataModel/scriptEngine/SESymbolAtAnyCondition.h"
#include "slots/dataModel/scriptEngine/SESymbolAtCondition.h"
#include "slots/dataModel/scriptEngine/SETrueCondition.h"
#include "src/slots/support/ScriptEngineBed.h"

namespace lumi {
namespace {

using testing::window5x3;

// A condition of a fixed outcome that counts how often it is checked.
class CountingCondition : public SECondition {
public:
    // The parameters hide the inherited fields of the same names, hence this-> in the body.
    CountingCondition(bool outcome, bool required, bool metCondition = true) : outcome_(outcome) {
        this->required = required;
        this->metCondition = metCondition;
    }
    // Replaces the base check altogether: it looks at no preconditions and reports nothing, so
    // checks counts exactly the calls made by the condition that holds this one.
    bool check(IEvaluator&, const std::string&, const SEWindow&, const SEPaylines&, const SENudges*, const Report&) override {
        ++checks;
        return outcome_;
    }
    int checks = 0;

private:
    bool outcome_;
};

// Checks one condition at a time against a fixed window and compares both the result and the text
// built from its reports. The evaluator, the model behind it and the recorded errors come from the
// bed.
class SEConditionTest : public testing::ScriptEngineBed {
protected:
    // Initialises the condition for the 5 x 3 window and checks it; the reports as
    // "name@reel,row" joined by spaces.
    struct Outcome {
        bool met;
        std::string reports;
    };
    // Initialises on every call, so a condition checked twice is also initialised twice, which the
    // bad-pattern test relies on. Reports are joined in the order they arrive, so a comparison of
    // the text also pins down the order of the search. A condition with no symbol or place to name
    // shows up as "@-1,-1": an empty name and -1 for both reel and row.
    Outcome check(SECondition& c, const SEWindow& window = window5x3(), const SEPaylines& paylines = {},
                  const SENudges* nudges = nullptr, const std::string& reelSet = "BET") {
        // Five reels of three rows each, which must agree with the windows passed in.
        c.init(5, {3, 3, 3, 3, 3});
        std::string reports;
        const bool met = c.check(evaluator, reelSet, window, paylines, nudges,
                                 [&](IEvaluator&, const std::string& set, const std::string& name, int32_t reel, int32_t row) {
                                     // The reel set name has to reach the report callback
                                     // unchanged.
                                     EXPECT_EQ(set, reelSet);
                                     if (!reports.empty()) reports += " ";
                                     reports += name + "@" + std::to_string(reel) + "," + std::to_string(row);
                                 });
        return {met, reports};
    }
    static std::shared_ptr<CountingCondition> counting(bool outcome, bool required = true, bool metCondition = true) {
        return std::make_shared<CountingCondition>(outcome, required, metCondition);
    }
};

TEST_F(SEConditionTest, preconditions_combine_left_to_right_without_precedence) {
    // (outcome, required, metCondition) of each precondition; the combined result.
    using P = std::tuple<bool, bool, bool>;
    // A precondition holds when its outcome equals metCondition; required joins it to the result
    // so far with AND, otherwise with OR. In the third row, true AND false gives false, and the
    // last one's outcome true is not the wanted false, so false OR false stays false. In the last
    // row the first gives false and the second, joined with OR, makes it true. An empty list
    // counts as met.
    const struct {
        std::vector<P> preconditions;
        bool met;
    } rows[] = {
        {{}, true},
        // (A AND B) OR C
        {{{true, true, true}, {false, true, true}, {true, false, true}}, true},
        {{{true, true, true}, {false, true, true}, {true, false, false}}, false},
        // ((a AND b) OR c) AND d
        {{{true, true, true}, {false, true, true}, {true, false, true}, {false, true, true}}, false},
        // A negated first precondition, and `required` ignored on the first.
        {{{false, false, false}}, true},
        {{{true, false, false}}, false},
        {{{false, true, true}, {true, false, true}}, true},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // The plain base class has no test of its own, so its result is that of the preconditions
        // alone.
        SECondition group;
        for (const auto& [outcome, required, metCondition] : rows[i].preconditions)
            group.preconditions.push_back(counting(outcome, required, metCondition));
        const Outcome o = check(group);
        EXPECT_EQ(o.met, rows[i].met) << "row " << i;
        EXPECT_EQ(o.reports, "") << "a plain condition reports nothing";
    }
}

TEST_F(SEConditionTest, a_precondition_that_cannot_change_the_result_is_not_checked) {
    SECondition c;
    auto a = counting(false);
    auto b = counting(true);          // AND after false
    auto d = counting(true, false);   // OR: tested, makes it true
    auto e = counting(false, false);  // OR after true
    auto f = counting(true);          // AND after true: tested
    // The order matters, as each is judged against the result so far. That goes false after a,
    // stays false past b, turns true at d, stays true past e and is confirmed by f, so the counts
    // are 1, 0, 1, 0, 1.
    c.preconditions = {a, b, d, e, f};
    EXPECT_TRUE(check(c).met);
    EXPECT_EQ(a->checks, 1);
    EXPECT_EQ(b->checks, 0);
    EXPECT_EQ(d->checks, 1);
    EXPECT_EQ(e->checks, 0);
    EXPECT_EQ(f->checks, 1);
}

TEST_F(SEConditionTest, own_tests_are_made_only_when_the_preconditions_hold_except_for_two_kinds) {
    // Changes the condition it is given and returns the same pointer, so callers below may ignore
    // the result. Assigning the list replaces earlier preconditions instead of adding to them.
    auto withFailingPrecondition = [](std::shared_ptr<SECondition> c) {
        c->preconditions = {std::make_shared<CountingCondition>(false, true)};
        return c;
    };
    auto trueCondition = withFailingPrecondition(std::make_shared<SETrueCondition>());
    EXPECT_TRUE(check(*trueCondition).met);
    EXPECT_EQ(check(*trueCondition).reports, "@-1,-1");
    // The first exception was the always-true condition, this is the second. Q is nowhere in the
    // window, so its own test passes on whichever row it looks at, and the failing precondition
    // does not hold it back.
    auto notMatched = std::make_shared<SEPairNotMatchedCondition>();
    notMatched->firstSymbol = "Q";
    notMatched->secondSymbol = "B";
    withFailingPrecondition(notMatched);
    EXPECT_TRUE(check(*notMatched).met);
    auto reelSet = std::make_shared<SEReelSetCondition>();
    reelSet->reelSet = "*";
    // Checked first without a precondition, so that the failure after it can only come from the
    // one added.
    EXPECT_TRUE(check(*reelSet).met);
    withFailingPrecondition(reelSet);
    EXPECT_EQ(check(*reelSet).met, false);
    EXPECT_EQ(check(*reelSet).reports, "");
    auto at = std::make_shared<SESymbolAtCondition>();
    at->symbol = "S";
    at->reel = at->row = "*";
    withFailingPrecondition(at);
    EXPECT_EQ(check(*at).reports, "");

    // Every other kind, set up so that it would be met: not met and silent.
    const SEPaylines middle = {{1, 1, 1, 1, 1}};
    // Indexed by reel: reel 1, the one tested below, has a nudge of 2.
    const SENudges nudges = {0, 2};
    model.setContextValue("given", 1);
    auto any = std::make_shared<SESymbolAtAnyCondition>();
    any->symbol = "S";
    any->reels = {Value("*")};
    any->rows = {Value("*")};
    auto with = std::make_shared<SEPaylinesWithSymbolCountCondition>();
    with->symbols = {"S", "B", "A"};
    with->symbolCount = 3;
    auto without = std::make_shared<SEPaylinesWithoutSymbolCountCondition>();
    without->symbols = {"Q"};
    without->symbolCount = 1;
    auto pair = std::make_shared<SEPairCheckCondition>();
    pair->firstSymbol = "S";
    pair->secondSymbol = "B";
    auto nudge = std::make_shared<SEReelHasNudgeCondition>();
    nudge->reel = 1;
    auto context = std::make_shared<SEContextValueCondition>();
    context->value = "{given}";
    const std::pair<const char*, std::shared_ptr<SECondition>> kinds[] = {
        {"symbol at", at},     {"symbol at any", any}, {"paylines with", with}, {"paylines without", without},
        {"pair check", pair},  {"nudge", nudge},       {"context value", context}};
    for (const auto& [kind, condition] : kinds) {
        // The symbol-at condition still carries the precondition from above. Every kind is first
        // shown to be met on its own, so that the failure afterwards is due to the precondition
        // and not to a poor setup.
        condition->preconditions.clear();
        const Outcome free = check(*condition, window5x3(), middle, &nudges);
        EXPECT_TRUE(free.met) << kind << " without preconditions";
        withFailingPrecondition(condition);
        const Outcome held = check(*condition, window5x3(), middle, &nudges);
        EXPECT_FALSE(held.met) << kind;
        EXPECT_EQ(held.reports, "") << kind;
    }
}

TEST_F(SEConditionTest, a_symbol_at_condition_reports_every_matching_cell_of_its_range_row_by_row) {
    // (symbol, reel, row): the reports. The window: A S B C Wild / S B A S C / D C Wild_A A B.
    const struct {
        const char* symbol;
        const char* reel;
        const char* row;
        const char* reports;
    } rows[] = {
        {"^S$", "*", "*", "^S$@1,0 ^S$@0,1 ^S$@3,1"},
        {"A", "*", "*", "A@0,0 A@2,1 A@2,2 A@3,2"},
        {"^A", "*", "*", "^A@0,0 ^A@2,1 ^A@3,2"},
        {"Wild", "*", "2", "Wild@2,2"},
        {"a", "*", "*", ""},
        {"S", "3", "*", "S@3,1"},
        {"S", "3", "1", "S@3,1"},
        {"S", "3", "0", ""},
        // An index that is absent or no number is 0.
        {"A", "", "", "A@0,0"},
        {"S", "x", "1.5", "S@0,1"},
        // Indices outside the window match nothing.
        {"S", "5", "*", ""},
        {"S", "7", "*", ""},
        {"S", "*", "-1", ""},
        {"S", "*", "3", ""},
    };
    for (const auto& row : rows) {
        SESymbolAtCondition c;
        c.symbol = row.symbol;
        c.reel = row.reel;
        c.row = row.row;
        const Outcome o = check(c);
        EXPECT_EQ(o.reports, row.reports) << row.symbol << " " << row.reel << " " << row.row;
        // An expected text that is not empty means that the condition is met.
        EXPECT_EQ(o.met, *row.reports != '\0') << row.symbol << " " << row.reel << " " << row.row;
    }
}

TEST_F(SEConditionTest, a_symbol_at_any_condition_follows_its_lists_in_order) {
    auto list = [](std::initializer_list<Value> entries) { return std::vector<Value>(entries); };
    // Rows form the outer loop and reels the inner one, both in list order. A "*" anywhere in a
    // list stands for the full range in natural order, so {3, "*"} neither puts reel 3 first nor
    // reports it twice. On rows, "x" becomes 0 here too, and the text "1" works as the number.
    // Entries outside the window, such as 9, -1 or row 5, are skipped without ending the search.
    const struct {
        std::vector<Value> reels;
        std::vector<Value> rows;
        const char* reports;
    } rows[] = {
        // "*" covers the first reel's three rows; reel 4 before reel 0 on each row.
        {list({4, 0}), list({"*"}), "[SC]@4,1 [SC]@0,1"},
        {list({"*"}), list({2, 0}), "[SC]@1,2 [SC]@1,0 [SC]@3,0"},
        {list({3, "*"}), list({1, "x"}), "[SC]@0,1 [SC]@3,1 [SC]@4,1 [SC]@1,0 [SC]@3,0"},
        {list({"1"}), list({0}), "[SC]@1,0"},
        {list({9, -1, 1}), list({0, 5}), "[SC]@1,0"},
        {list({}), list({"*"}), ""},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SESymbolAtAnyCondition c;
        c.symbol = "[SC]";
        c.reels = rows[i].reels;
        c.rows = rows[i].rows;
        EXPECT_EQ(check(c).reports, rows[i].reports) << "row " << i;
    }
    // The first reel's row count covers every reel.
    SESymbolAtAnyCondition tall;
    tall.symbol = "B";
    tall.reels = list({4});
    tall.rows = list({"*"});
    // Initialised here and checked directly, because the check() helper would initialise it again
    // with three rows on every reel. With 2 for the first reel, "*" covers rows 0 and 1 only, and
    // the B of reel 4 sits on row 2.
    tall.init(5, {2, 3, 3, 3, 3});
    std::string reports;
    tall.check(evaluator, "BET", window5x3(), {}, nullptr,
               [&](IEvaluator&, const std::string&, const std::string&, int32_t reel, int32_t row) {
                   reports += std::to_string(reel) + "," + std::to_string(row) + " ";
               });
    EXPECT_EQ(reports, "") << "row 2 of reel 4 is beyond the first reel's two rows";
}

TEST_F(SEConditionTest, a_pattern_that_does_not_compile_is_reported_once_and_never_met) {
    SESymbolAtCondition c;
    // The group is never closed, so the pattern cannot compile.
    c.symbol = "(S";
    c.reel = c.row = "*";
    EXPECT_FALSE(check(c).met);
    EXPECT_FALSE(check(c).met);
    ASSERT_EQ(errors->reports.size(), 1u) << "once, though initialised twice";
    EXPECT_EQ(errors->reports[0].name, "ScriptEngine");
    EXPECT_EQ(errors->reports[0].details, R"({"condition":"SESymbolAtCondition","pattern":"(S"})");
    SEPairCheckCondition pair;
    pair.firstSymbol = "S";
    pair.secondSymbol = "[";
    // Row 1 does hold an S, so the first pattern matches and only the broken second one keeps the
    // pair from being met.
    pair.row = 1;
    EXPECT_FALSE(check(pair).met);
    SEPairNotMatchedCondition notMatched;
    notMatched.firstSymbol = "*";
    notMatched.secondSymbol = "Q";
    // A broken pattern does not count as a symbol that was not found: this kind stays unmet as
    // well.
    EXPECT_FALSE(check(notMatched).met);
    EXPECT_EQ(check(notMatched).reports, "");
    // One report for each of the three conditions, although the first and the last were both
    // initialised twice.
    EXPECT_EQ(errors->reports.size(), 3u);
}

TEST_F(SEConditionTest, payline_conditions_count_the_leading_cells_from_reel_zero) {
    // Listed row by row, with a column for each reel. Only S, X and B occur, so the leading counts
    // are easy to read off: for S the top row gives 0 and the middle row 3.
    const SEWindow window = {
        {"X", "S", "S", "S", "S"},
        {"S", "S", "S", "X", "S"},
        {"S", "B", "S", "S", "S"},
    };
    const SEPaylines top = {{0, 0, 0, 0, 0}};
    const SEPaylines middle = {{1, 1, 1, 1, 1}};
    // Takes reel 0 from the bottom row, reel 1 from the middle and the rest from the top, which
    // reads S S S S S.
    const SEPaylines zigzag = {{2, 1, 0, 0, 0}};
    // Row 3 on reel 2 lies below the window, so the count stops at 2.
    const SEPaylines outside = {{1, 1, 3, 1, 1}};
    const SEPaylines both = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}};
    // (paylines, symbols, count): met with, met without.
    const struct {
        const SEPaylines* paylines;
        std::vector<std::string> symbols;
        int32_t count;
        bool with;
        bool without;
    } rows[] = {
        // Reels 1 to 4 match while reel 0 differs: the count is 0.
        {&top, {"S"}, 3, false, true},
        {&top, {"S"}, 0, true, false},
        {&middle, {"S"}, 3, true, false},
        {&middle, {"S"}, 4, false, true},
        {&zigzag, {"S", "B"}, 5, true, false},
        {&zigzag, {"B"}, 1, false, true},
        // A cell outside the window ends the count.
        {&outside, {"S"}, 3, false, true},
        {&outside, {"S"}, 2, true, false},
        {&both, {"S"}, 3, true, false},
        // An empty symbol list is met by neither.
        {&middle, {}, 0, false, false},
        {&top, {"S"}, -1, true, false},
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SEPaylinesWithSymbolCountCondition with;
        SEPaylinesWithoutSymbolCountCondition without;
        // Both kinds get the same input, so each row of the table shows how their results relate.
        with.symbols = without.symbols = rows[i].symbols;
        with.symbolCount = without.symbolCount = rows[i].count;
        const Outcome w = check(with, window, *rows[i].paylines);
        const Outcome wo = check(without, window, *rows[i].paylines);
        EXPECT_EQ(w.met, rows[i].with) << "row " << i;
        EXPECT_EQ(w.reports, rows[i].with ? "@-1,-1" : "") << "row " << i;
        EXPECT_EQ(wo.met, rows[i].without) << "row " << i;
        EXPECT_EQ(wo.reports, rows[i].without ? "@-1,-1" : "") << "row " << i;
    }
    // The count is left at its default: with no paylines at all there is nothing that could reach
    // it.
    SEPaylinesWithoutSymbolCountCondition none;
    none.symbols = {"S"};
    EXPECT_TRUE(check(none, window, {}).met) << "no payline reaches the count";
}

TEST_F(SEConditionTest, pair_conditions_look_for_both_patterns_on_their_row) {
    // The window: A S B C Wild / S B A S C / D C Wild_A A B.
    // (first, second, row): met and reports of the pair check, then of the not-matched kind.
    const struct {
        const char* first;
        const char* second;
        int32_t row;
        const char* check;
        const char* notMatched;
    } rows[] = {
        {"S", "B", 0, "@-1,0", ""},
        {"S", "C", 2, "", "@-1,2"},
        // One cell matching both patterns.
        {"^A", "A$", 1, "@-1,1", ""},
        {"A", "C", 2, "@-1,2", ""},
        {"D", "Wild", 2, "@-1,2", ""},
        {"S", "B", 2, "", "@-1,2"},
        {"^Q", "^Z", 2, "", "@-1,2"},
        // A row outside the window shows neither.
        {"S", "B", 3, "", "@-1,3"},
        {"S", "B", -1, "", "@-1,-1"},
    };
    for (const auto& row : rows) {
        SEPairCheckCondition pair;
        SEPairNotMatchedCondition notMatched;
        pair.firstSymbol = notMatched.firstSymbol = row.first;
        pair.secondSymbol = notMatched.secondSymbol = row.second;
        pair.row = notMatched.row = row.row;
        const Outcome p = check(pair);
        const Outcome n = check(notMatched);
        EXPECT_EQ(p.reports, row.check) << row.first << " " << row.second << " " << row.row;
        EXPECT_EQ(p.met, *row.check != '\0') << row.first << " " << row.second << " " << row.row;
        EXPECT_EQ(n.reports, row.notMatched) << row.first << " " << row.second << " " << row.row;
        EXPECT_EQ(n.met, *row.notMatched != '\0') << row.first << " " << row.second << " " << row.row;
    }
    // An empty pattern: the check is never met, the not-matched kind met without a report.
    for (auto [first, second] : {std::pair{"", "B"}, std::pair{"S", ""}}) {
        SEPairCheckCondition pair;
        SEPairNotMatchedCondition notMatched;
        pair.firstSymbol = notMatched.firstSymbol = first;
        pair.secondSymbol = notMatched.secondSymbol = second;
        EXPECT_FALSE(check(pair).met);
        const Outcome n = check(notMatched);
        EXPECT_TRUE(n.met);
        EXPECT_EQ(n.reports, "");
    }
}

TEST_F(SEConditionTest, the_nudge_context_and_reel_set_conditions) {
    // A nudge counts in either direction, so the -1 on reel 2 is met while the 0 on reel 1 is not.
    // Reel 3 lies past the end of the list and reel -1 before its start; both are simply not met.
    const SENudges nudges = {0, 0, -1};
    SEReelHasNudgeCondition nudge;
    for (const auto& [reel, met] : {std::pair{2, true}, {3, false}, {1, false}, {-1, false}}) {
        nudge.reel = reel;
        EXPECT_EQ(check(nudge, window5x3(), {}, &nudges).met, met) << reel;
    }
    // The loop left the reel at -1. It is set back to the one that has a nudge, so that the null
    // list is the only reason for the failure.
    nudge.reel = 2;
    EXPECT_FALSE(check(nudge, window5x3(), {}, nullptr).met) << "without nudges";
    EXPECT_EQ(check(nudge, window5x3(), {}, &nudges).reports, "@-1,-1");

    // (the value the expression gives): met.
    const struct {
        Value value;
        bool met;
    } values[] = {{Value(2), false}, {Value(true), true}, {Value(1), true},     {Value("1"), true},
                  {Value(" 1.0"), true}, {Value(false), false}, {Value(""), false}, {Value("yes"), false},
                  {Value(0), false}, {Value::null(), false}, {Value(Object::make()), false}};
    SEContextValueCondition context;
    context.value = "{given}";
    for (const auto& row : values) {
        // The same condition object serves every row, so each check has to read the value just set
        // and not one kept from before.
        model.setContextValue("given", row.value);
        const Outcome o = check(context);
        EXPECT_EQ(o.met, row.met) << Coercion::toText(row.value);
        EXPECT_EQ(o.reports, row.met ? "@-1,-1" : "");
    }
    // The text is evaluated as a whole once the value is in: 0 + 1 gives 1, which is met although
    // the value alone would not be.
    context.value = "({given} + 1)";
    model.setContextValue("given", 0);
    EXPECT_TRUE(check(context).met) << "an expression";

    SEReelSetCondition reelSet;
    // The set being checked is FREE, passed in place of the helper's default BET. "*" accepts it
    // as it would any set, the same name matches, and an empty name is not a wildcard.
    for (const auto& [name, met] : {std::pair{"*", true}, {"FREE", true}, {"BET", false}, {"", false}}) {
        reelSet.reelSet = name;
        EXPECT_EQ(check(reelSet, window5x3(), {}, nullptr, "FREE").met, met) << name;
    }
}

}  // namespace
}  // namespace lumi
