/*
 * Covers the context values of a DataModel and the texts evaluated against them. A value set by
 * name goes through substitution and lands in two live maps, one keyed by the plain name and one
 * by the braced name, while initialize fills the maps without substitution. Expressions read those
 * values, may call a limited list of operations, and are parsed once per text.
 */
#include "screen/util/DataModel.h"

#include <cmath>

#include "src/screen/util/DataModelFixture.h"

namespace lumi::test {
namespace {

// Puts the kind before the text, so the text "5" and the number 5 do not compare as equal.
std::string show(const Value& v) { return std::string(v.kindName()) + ":" + Coercion::toText(v); }

TEST_F(DataModelTest, evaluate_passes_references_expressions_and_percentages_and_keeps_other_values) {
    struct Case {
        Value input;
        Value expected;
    };
    // Only whole forms are converted: "50%" becomes 0.5, but "5%x" and "a%" stay texts, and so
    // does "5". An unset name counts as 0, so "(missing + 1)" is 1, while the dotted "{a.b}" is
    // undefined. "{a}+1" gives 0 and not 1, so it is not worked out as a sum.
    const Case cases[] = {
        {"50%", 0.5},     {"%", 0},           {"5", "5"},      {"", ""},  {"abc", "abc"},      {7, 7},
        {"(missing + 1)", 1}, {"{missing}", 0}, {"{a.b}", Value()}, {"{a}+1", 0}, {"5%x", "5%x"}, {"a%", "a%"},
        {"@(2*3)", 6},
    };
    for (const Case& c : cases) {
        const Value got = model.evaluate(c.input);
        if (c.expected.isNumber()) {
            ASSERT_TRUE(got.isNumber()) << show(c.input) << " gave " << show(got);
            EXPECT_DOUBLE_EQ(*got.asNumber(), *c.expected.asNumber()) << show(c.input);
        } else {
            EXPECT_EQ(show(got), show(c.expected)) << show(c.input);
        }
    }
}

TEST_F(DataModelTest, a_bound_expression_is_in_progress_only_while_it_is_evaluated) {
    bool during = false;
    // The callback runs inside the evaluation that sets w, which is the one moment at which the
    // flag can be observed.
    model.addContextTrigger("(w)", callback([&](std::span<const Value>) { during = model.hasBoundExpressionInProgress(); }));
    model.evaluate("@(setContextValue('w',1))");
    EXPECT_TRUE(during);
    EXPECT_FALSE(model.hasBoundExpressionInProgress());
    // The value has to differ from the 1 set before: an equal value would fire no trigger, and
    // during would keep its old true.
    model.evaluate("(setContextValue('w',2))");
    EXPECT_FALSE(during);
    EXPECT_EQ(errorOf([&] { model.evaluate("@(1+)"); }), "lack operand(s) for operator '+'");
    // The mark has to be cleared on the way out of a failed evaluation too, or the model would
    // look busy from then on.
    EXPECT_FALSE(model.hasBoundExpressionInProgress());
}

TEST_F(DataModelTest, a_value_is_stored_under_both_forms_of_its_name) {
    model.setContextValue("x", 5);
    EXPECT_EQ(*model.getVariables()->at("x").asNumber(), 5);
    EXPECT_EQ(*model.context()->at("{x}").asNumber(), 5);
    // Reading takes the name as written, so braces find nothing here; setting "{y}" below strips
    // them and stores under y.
    EXPECT_TRUE(model.getContextValue("{x}").isUndefined());
    EXPECT_EQ(*model.evaluate("{x}").asNumber(), 5);
    model.setContextValue("{y}", 2);
    EXPECT_EQ(*model.getContextValue("y").asNumber(), 2);
    EXPECT_EQ(*model.evaluate("(x+y)").asNumber(), 7);
    // The maps are live.
    auto plain = model.getVariables();
    model.setContextValue("z", "late");
    EXPECT_EQ(*plain->at("z").asString(), "late");
}

TEST_F(DataModelTest, stored_texts_are_substituted) {
    model.setContextValue("bet", 5);
    model.setContextValue("amount", 10);
    struct Case {
        const char* text;
        Value stored;
    };
    // A text that is one reference or one expression keeps the kind of its result, so "{bet}"
    // stores the number 5 and "(1<2)" a flag. With other characters around it the result is joined
    // into a text, as in "Win 20".
    const Case cases[] = {
        {"Bet {bet} now", "Bet 5 now"},
        {"Win (amount*2)", "Win 20"},
        {"Hi {name}", "Hi 0"},
        {"(1<2)", true},
        {"{bet}", 5},
        {"{bet}{bet}!", "55!"},
        // "(" takes precedence over "{".
        {"{bet} is (bet+1)", "{bet} is 6"},
        // A "{" that nothing closes is kept as it stands.
        {"{unclosed", "{unclosed"},
        {"x {bet} {open", "x 5 {open"},
    };
    for (const Case& c : cases) EXPECT_EQ(show(model.setContextValue("t", c.text)), show(c.stored)) << c.text;
}

TEST_F(DataModelTest, initialize_copies_without_substitution_and_keeps_earlier_values) {
    int fired = 0;
    model.addContextTrigger("(a)", callback([&](std::span<const Value>) { ++fired; }));
    model.setContextValue("kept", 1);
    fired = 0;
    // Unlike setContextValue, this stores "(1+1)" as it stands and fires no trigger, although one
    // is recorded for a. The key "{b}" also keeps its braces in the plain map.
    model.initialize(object({{"a", "(1+1)"}, {"{b}", 2}}));
    EXPECT_EQ(*model.getContextValue("a").asString(), "(1+1)");
    EXPECT_EQ(*model.context()->at("{a}").asString(), "(1+1)");
    EXPECT_EQ(*model.getContextValue("{b}").asNumber(), 2);
    EXPECT_EQ(*model.getContextValue("kept").asNumber(), 1);
    EXPECT_EQ(fired, 0);
    model.initializeContext();
    EXPECT_TRUE(model.getVariables()->empty());
    EXPECT_TRUE(model.context()->empty());
}

TEST_F(DataModelTest, context_substitution_uses_the_given_braced_map) {
    auto values = std::make_shared<ContextMap>();
    (*values)["{NAME}"] = "Ann";
    (*values)["{n-1_x}"] = 3;
    (*values)["{none}"] = Value::null();
    (*values)["{azAZ09}"] = "edges";
    // A name that is absent from the map or null in it stays in the text as written, where
    // setContextValue would put 0 for an unset name. Parentheses are not evaluated here.
    EXPECT_EQ(model.contextSubstitution("Hi {NAME} {n-1_x} {none} {missing} {a.b} (1+1) {azAZ09}", values),
              "Hi Ann 3 {none} {missing} {a.b} (1+1) edges");
    // The call has a lasting effect: the given map becomes the context of the model.
    EXPECT_EQ(model.context(), values);
}

TEST_F(DataModelTest, expressions_call_the_listed_operations_and_nothing_else) {
    model.setContextValue("x", 4);
    EXPECT_EQ(*model.evaluate("(getContextValue('x')+1)").asNumber(), 5);
    EXPECT_EQ(*model.evaluate("(setContextValue('x',5))").asNumber(), 5);
    EXPECT_EQ(*model.getContextValue("x").asNumber(), 5);
    EXPECT_EQ(*model.evaluate("(getControlGroupIndex(x))").asNumber(), -1);
    // Being a method of the model is not enough to be callable: only listed operations can be
    // reached from an expression.
    EXPECT_EQ(errorOf([&] { model.evaluate("(context(1))"); }), "Function Not Found");
    EXPECT_EQ(errorOf([&] { model.evaluate("(serialization())"); }), "Function Not Found");
    // A name that is no operation reads as a value: "dispose(1)" is a name and a group.
    EXPECT_EQ(errorOf([&] { model.evaluate("(dispose(1))"); }), "redundant operand(s)");
    // An error inside an operation reaches the caller as it was raised.
    model.initialize(object({{"bad", "(1+)"}}));
    EXPECT_EQ(errorOf([&] { model.evaluate("(setContextValue('y',bad))"); }), "lack operand(s) for operator '+'");
}

TEST_F(DataModelTest, tags_answer_for_names_without_values) {
    model.setContextTags(std::vector<std::string>{"vip"});
    EXPECT_EQ(*model.getContextValue("vip").asBool(), true);
    // Once tags are set, a name with neither a value nor a tag reads as false; without tags it is
    // undefined again.
    EXPECT_EQ(*model.getContextValue("other").asBool(), false);
    EXPECT_EQ(*model.lookup("a.b").asBool(), false);
    model.setContextTags(std::nullopt);
    EXPECT_TRUE(model.getContextValue("vip").isUndefined());
}

TEST_F(DataModelTest, each_expression_text_is_parsed_once) {
    model.evaluate("(1+2)");
    model.evaluate("(1+2)");
    model.setContextValue("t", "(1+2)");
    // Two evaluations and one substitution used the same text, so they share a single parsed form.
    EXPECT_EQ(model.parsedExpressionCount(), 1u);
}

}  // namespace
}  // namespace lumi::test
