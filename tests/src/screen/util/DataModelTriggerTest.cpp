/*
 * Covers what follows when a context value changes: triggers, which run a callback, and bindings,
 * which write an expression's result into a field of an object. Both are recorded under the names
 * their expression reads, the first by addContextTrigger and the second while copyFields maps an
 * "@(...)" text. A changed or forced value updates the bound fields first and then runs the
 * triggers, which may set further values in turn. The tests also cover removal, errors and the
 * limit on such chains.
 */
#include <cmath>
#include <limits>

#include "src/screen/util/DataModelFixture.h"

namespace lumi::test {
namespace {

class DataModelTriggerTest : public DataModelTest {
protected:
    // The callback keeps a reference to count, so the counter must live as long as the trigger can
    // still fire.
    std::shared_ptr<FunctionValue> counting(int& count) {
        return callback([&count](std::span<const Value>) { ++count; });
    }
};

TEST_F(DataModelTriggerTest, a_trigger_fires_when_its_expression_gives_anything_but_null_absent_or_false) {
    int fired = 0;
    model.addContextTrigger("(x > 1)", counting(fired));
    model.setContextValue("x", 2);
    EXPECT_EQ(fired, 1);
    // This is a change, so the trigger is evaluated, but 0 > 1 gives false and the callback is not
    // run.
    model.setContextValue("x", 0);
    EXPECT_EQ(fired, 1);

    // «(x)» on x = 0: 0 is not the flag false.
    int zero = 0;
    model.addContextTrigger("(x)", counting(zero));
    // x is already 0, so the change has to be forced for the trigger to be looked at.
    model.setContextValue("x", 0, true);
    EXPECT_EQ(zero, 1);

    // A dotted reference can give any kind of value.
    struct Case {
        Value b;  // none: the object has no "b"
        bool fires;
    };
    // Only the kind matters, not whether the value would pass for true: NaN and "" fire, while
    // null, an absent member and false do not.
    const Case cases[] = {
        {0, true}, {std::numeric_limits<double>::quiet_NaN(), true}, {"", true}, {"abc", true},
        {Value::null(), false}, {Value(), false}, {false, false}, {true, true},
    };
    for (const Case& c : cases) {
        int count = 0;
        auto counter = counting(count);
        model.addContextTrigger("{v.b}", counter);
        model.setContextValue("v", c.b.isUndefined() ? object({}) : object({{"b", c.b}}));
        EXPECT_EQ(count, c.fires ? 1 : 0) << Coercion::toText(c.b);
        // Without this, the trigger would fire again in the next round, through a reference to a
        // count that no longer exists.
        model.removeContextTrigger("{v.b}", counter);
    }
}

TEST_F(DataModelTriggerTest, setting_an_equal_value_fires_nothing_unless_forced_and_bindings_fire_before_triggers) {
    std::vector<std::string> order;
    auto target = Object::make();
    // The mapping writes the field and also binds it to x; the trigger below reads the field to
    // show which of the two ran first.
    model.serialization().copyFields(object({{"field", "@(x*2)"}}), Value(target));
    model.addContextTrigger("(x)", callback([&](std::span<const Value>) {
                                order.push_back("trigger sees " + Coercion::toText(target->get("field")));
                            }));
    model.setContextValue("x", 5);
    // The text "5" counts as equal to the stored number 5, so nothing runs and order keeps its
    // single entry.
    model.setContextValue("x", "5");
    EXPECT_EQ(order, (std::vector<std::string>{"trigger sees 10"}));
    model.setContextValue("x", 5, true);
    EXPECT_EQ(order.size(), 2u);

    // Neither the evaluator's setVariable nor setContextValues forces: an equal value fires
    // nothing, a new one fires as setContextValue does.
    model.setVariable("x", 5);
    model.setContextValues(object({{"x", 5}}));
    EXPECT_EQ(order.size(), 2u);
    model.setContextValues(object({{"x", 6}}));
    // The new value 6 reaches the field as 6 * 2 = 12 before the trigger reads it.
    EXPECT_EQ(order, (std::vector<std::string>{"trigger sees 10", "trigger sees 10", "trigger sees 12"}));
    model.setVariable("x", 7);
    EXPECT_EQ(order.back(), "trigger sees 14");
}

TEST_F(DataModelTriggerTest, triggers_are_keyed_by_the_name_as_written_and_recorded_once) {
    int braced = 0, plain = 0;
    auto once = counting(plain);
    model.addContextTrigger("({x})", counting(braced));
    model.addContextTrigger("(x+x)", once);
    model.addContextTrigger("(x+x)", once);
    // The expression reads x twice and is added twice with the same callback, yet it gives one
    // record. The braced trigger is not counted here, as it is kept under "{x}".
    EXPECT_EQ(model.triggerCountUnder("x"), 1u);
    model.setContextValue("x", 1);
    EXPECT_EQ(braced, 0);
    EXPECT_EQ(plain, 1);
    // Both forms set the same value, but only triggers recorded under the name as written here are
    // looked up.
    model.setContextValue("{x}", 2);
    EXPECT_EQ(braced, 1);
    // A trigger on two names goes from both.
    model.addContextTrigger("(a+b)", once);
    EXPECT_EQ(model.triggerCountUnder("b"), 1u);
    model.removeContextTrigger("(a+b)", once);
    EXPECT_EQ(model.triggerCountUnder("a"), 0u);
    EXPECT_EQ(model.triggerCountUnder("b"), 0u);
    EXPECT_EQ(model.triggerCountUnder("x"), 1u);
}

TEST_F(DataModelTriggerTest, params_become_the_callbacks_arguments_and_six_are_refused_when_it_fires) {
    std::vector<Value> got;
    auto keep = callback([&](std::span<const Value> args) { got.assign(args.begin(), args.end()); });
    model.addContextTrigger("(p)", keep, std::vector<Value>{"spin", true, 1, 2, 3});
    model.setContextValue("p", 1);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(*got[0].asString(), "spin");
    EXPECT_EQ(*got[4].asNumber(), 3);

    // Adding six parameters succeeds; the count is checked when the trigger fires, so the error
    // reaches whoever sets q.
    model.addContextTrigger("(q)", keep, std::vector<Value>(6, Value(0)));
    EXPECT_EQ(errorOf([&] { model.setContextValue("q", 1); }), "Invalid number of trigger parameters.");
}

TEST_F(DataModelTriggerTest, a_callback_that_sets_values_fires_their_triggers_inside_the_first_call) {
    std::vector<std::string> order;
    model.addContextTrigger("(a)", callback([&](std::span<const Value>) {
                                order.push_back("a in");
                                // Triggers are not queued: b's callback finishes before this call
                                // returns, hence the order "a in", "b", "a out".
                                model.setContextValue("b", 1);
                                order.push_back("a out");
                            }));
    model.addContextTrigger("(b)", callback([&](std::span<const Value>) { order.push_back("b"); }));
    model.setContextValue("a", 1);
    EXPECT_EQ(order, (std::vector<std::string>{"a in", "b", "a out"}));
}

TEST_F(DataModelTriggerTest, values_that_set_each_other_without_end_stop_at_the_bound) {
    int depth = 0;
    model.addContextTrigger("(n)", callback([&](std::span<const Value>) {
                                ++depth;
                                // depth is new on each round (1, 2, 3 and so on), so no call is
                                // skipped as an equal value and the chain goes on.
                                model.setContextValue("n", depth);
                            }));
    EXPECT_EQ(errorOf([&] { model.setContextValue("n", 0); }), "Context values set each other deeper than 256 levels");
    // Setting 0 is the first level and runs callback 1, which sets at level 2. Callback 256
    // attempts level 257, which is refused before another callback runs.
    EXPECT_EQ(depth, 256);
    EXPECT_FALSE(model.hasPendingTrigger());
    // Within the bound the same chain completes.
    DataModel other(&screen, testRegistry());
    int left = 100;
    other.addContextTrigger("(m)", callback([&](std::span<const Value>) {
                                // Callback 1 sets 99 and callback 100 brings left to 0 and stops,
                                // so the chain is 100 levels deep.
                                if (--left > 0) other.setContextValue("m", left);
                            }));
    other.setContextValue("m", 1000);
    EXPECT_EQ(left, 0);
}

TEST_F(DataModelTriggerTest, an_error_while_recording_reaches_the_caller_and_leaves_no_trigger_pending) {
    int fired = 0;
    // Recording works by evaluating the expression, so x has been read, and the trigger recorded
    // under it, by the time the missing operand raises the error.
    EXPECT_EQ(errorOf([&] { model.addContextTrigger("(x+)", counting(fired)); }), "lack operand(s) for operator '+'");
    EXPECT_FALSE(model.hasPendingTrigger());
    // The names read before the error hold the trigger, whose error reaches the setter.
    EXPECT_EQ(errorOf([&] { model.setContextValue("x", 4); }), "lack operand(s) for operator '+'");
    // The value is stored before the triggers run, so a failing trigger does not undo it.
    EXPECT_EQ(*model.getContextValue("x").asNumber(), 4);
}

TEST_F(DataModelTriggerTest, a_broadcast_sets_an_unset_name_to_1_and_fires_triggers_only) {
    int fired = 0;
    model.addContextTrigger("(y)", counting(fired));
    auto target = Object::make();
    // y is unset and counts as 0, so the mapper writes 0 + 1 as the text "1". If the binding ran
    // after the broadcast, the field would hold 2.
    model.serialization().copyFields(object({{"f", "@(y+1)"}}), Value(target));
    model.broadcastContextValue("y");
    EXPECT_EQ(*model.getContextValue("y").asNumber(), 1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(*target->get("f").asString(), "1");  // as the mapper wrote it; the binding did not fire

    int notFalse = 0, isFalse = 0;
    model.setContextValue("y", 0);
    model.addContextTrigger("(y==0)", counting(notFalse));
    model.addContextTrigger("(y==1)", counting(isFalse));
    // Setting y from 1 to 0 just above fired the first trigger, since 0 is not false, so the count
    // starts afresh.
    fired = 0;
    model.broadcastContextValue("y");
    // A name that has a value keeps it, even when that value is 0. The triggers still run, each
    // judged by its own expression: y==0 fires and y==1 does not.
    EXPECT_EQ(*model.getContextValue("y").asNumber(), 0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(notFalse, 1);
    EXPECT_EQ(isFalse, 0);
}

TEST_F(DataModelTriggerTest, bound_fields_follow_their_names_in_binding_order) {
    auto target = Object::make();
    const Value source = object({{"a", "@(x*2)"}, {"b", "@(x+y)"}, {"c", "Hi {x}"}});
    model.serialization().copyFields(source, Value(target));
    // A second mapping of the same field makes no second binding.
    model.serialization().copyFields(source, Value(target));
    // These are fields a and b; mapping the same source again added none.
    EXPECT_EQ(model.bindingsUnder("x").size(), 2u);
    ASSERT_EQ(model.bindingsUnder("y").size(), 1u);
    const BindingInfo b = model.bindingsUnder("y")[0];
    EXPECT_TRUE(b.root.sameAs(Value(target)));
    EXPECT_EQ(*b.fieldName.asString(), "b");
    EXPECT_EQ(b.expression, "(x+y)");

    model.setContextValue("x", 3);
    EXPECT_EQ(*target->get("a").asNumber(), 6);
    // y is still unset and counts as 0, so the field becomes 3 + 0.
    EXPECT_EQ(*target->get("b").asNumber(), 3);
    EXPECT_EQ(*target->get("c").asString(), "Hi {x}");  // a plain text field is no binding

    // Outside mapping a bound expression only evaluates.
    model.evaluate("@(z)");
    EXPECT_TRUE(model.bindingsUnder("z").empty());

    // Removes by the object written to, so the bindings of all its fields go, whichever names they
    // are recorded under.
    model.removeBindings(Value(target));
    EXPECT_TRUE(model.bindingsUnder("x").empty());
}

TEST_F(DataModelTriggerTest, a_binding_that_reaches_a_control_is_keyed_by_it_and_goes_with_it) {
    auto btn = std::make_shared<Quad>(40, 20);
    btn->setX(7);
    screen.controls["btn"] = btn;
    auto target = Object::make();
    model.serialization().copyFields(object({{"left", "@(btn.left+1)"}}), Value(target));
    EXPECT_EQ(*target->get("left").asString(), "8");
    // The cast gives the exact pointer type that keys these bindings, a control rather than a
    // name.
    EXPECT_EQ(model.bindingsUnder(std::static_pointer_cast<DisplayObject>(btn)).size(), 1u);
    EXPECT_TRUE(model.hasControlBindings());
    btn->setX(9);
    // Moving the button sets no context value, so nothing tells the binding about it; this call
    // evaluates it again and writes 9 + 1 = 10.
    model.updateControlBindings();
    EXPECT_EQ(*target->get("left").asNumber(), 10);
    model.removeBindings(std::static_pointer_cast<DisplayObject>(btn));
    EXPECT_FALSE(model.hasControlBindings());
    model.serialization().copyFields(object({{"left", "@(btn.left+1)"}}), Value(target));
    model.removeAllBindings();
    EXPECT_FALSE(model.hasControlBindings());
}

}  // namespace
}  // namespace lumi::test
