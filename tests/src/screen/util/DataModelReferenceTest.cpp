/*
 * Checks how a reference text, such as "btn.x" or "reelEngine.rows", is turned into a value. The
 * test class puts one button on the screen and creates one data model, and the tests then read
 * both through lookup and evaluate, next to fixed names, plain context values and quoted texts.
 * The last test checks the other side of this: which names a trigger is recorded under.
 */
#include <cmath>

#include "core/util/ViewportUtil.h"
#include "src/screen/util/DataModelFixture.h"

namespace lumi::test {
namespace {

class DataModelReferenceTest : public DataModelTest {
protected:
    DataModelReferenceTest() {
        // The numbers are chosen so that different readings differ: the quad is 40 wide, but its
        // scale of 2 makes the width 80, while the height stays 20.
        btn = std::make_shared<Quad>(40, 20);
        btn->setPosition(7, 9);
        btn->setPivotX(10);
        btn->setScaleX(2);
        screen.controls["btn"] = btn;
        // "_type" selects the registered class, and the other members fill its fields; the outer
        // key becomes the name used in references.
        model.createDataModels(object({{"reelEngine", object({{"_type", "test.ReelsModel"}, {"numReels", 5},
                                                              {"someText", "hello"}, {"rows", 3}})}}));
    }
    // A helper that returns a value cannot use ASSERT, so a wrong kind is reported and NaN
    // returned. NaN equals nothing, so a following EXPECT_EQ fails as well.
    double number(std::string_view r) {
        const Value v = model.lookup(r);
        EXPECT_TRUE(v.isNumber()) << r << " gave " << v.kindName();
        return v.asNumber().value_or(std::nan(""));
    }
    std::shared_ptr<Quad> btn;
};

TEST_F(DataModelReferenceTest, fixed_names_controls_and_data_models_read_as_the_rules_say) {
    // The "layout" references below read this size, so it has to be set before them. The setting
    // is static and stays in force after the test.
    ViewportUtil::initialize(1024, 768, 1);
    EXPECT_EQ(number("totalScaleX"), 1);
    EXPECT_EQ(number("totalScaleY"), 1);
    EXPECT_EQ(number("groupIndex"), -1);
    EXPECT_EQ(number("layout.width"), 1024);
    EXPECT_EQ(number("{layout.height}"), 768);
    EXPECT_TRUE(model.lookup("parent.width").isUndefined());
    EXPECT_TRUE(model.lookup("nobody.width").isUndefined());

    // Properties by name first, then what a control stands for.
    EXPECT_EQ(number("btn.x"), 7);
    EXPECT_EQ(number("btn.width"), 80);
    EXPECT_EQ(number("btn.bounds.height"), 20);
    EXPECT_EQ(number("btn.left"), 7);
    EXPECT_EQ(number("btn.top"), 9);
    // Right and bottom equal the unscaled size, 40 and 20, and not the position plus the width,
    // which would be 7 + 80 = 87.
    EXPECT_EQ(number("btn.right"), 40);
    EXPECT_EQ(number("btn.bottom"), 20);
    EXPECT_EQ(number("btn.scale"), 2);
    // The pivot is given as a share of the scaled width: 10 / 80 = 0.125.
    EXPECT_EQ(number("btn.pivot"), 10.0 / 80);
    EXPECT_EQ(number("btn.groupIndex"), -1);
    EXPECT_TRUE(model.lookup("btn.nothing").isUndefined());
    EXPECT_EQ(*model.evaluate("(btn.left*2)").asNumber(), 14);

    EXPECT_EQ(number("reelEngine.numReels"), 5);
    EXPECT_EQ(number("{reelEngine.rows}"), 3);
    // In a data model, both a text field and a missing field read as NaN, whereas a missing
    // property of a control is undefined.
    EXPECT_TRUE(std::isnan(number("reelEngine.someText")));
    EXPECT_TRUE(std::isnan(number("reelEngine.missing")));
}

TEST_F(DataModelReferenceTest, a_pivot_over_no_width_is_the_pivot_itself) {
    // A sprite without children has no width, so dividing 3 by it would not give a usable number.
    auto empty = std::make_shared<Sprite>();
    empty->setPivotX(3);
    screen.controls["empty"] = empty;
    EXPECT_EQ(number("empty.pivot"), 3);
}

TEST_F(DataModelReferenceTest, values_in_the_plain_map_are_read_to_the_third_segment) {
    model.setContextValue("a", object({{"b", object({{"c", object({{"d", 1}})}})}}));
    // The fourth segment is ignored: the result is the object holding d, not the 1 inside it.
    EXPECT_TRUE(model.lookup("a.b.c.d").sameAs(model.lookup("a.b.c")));
    EXPECT_TRUE(model.lookup("a.b.c").asObject() != nullptr);
    model.setContextValue("s", "text");
    EXPECT_TRUE(model.lookup("s.length").isUndefined());
    model.setContextValue("n", object({{"b", Value::null()}}));
    // A null on the way ends the walk with undefined instead of an error.
    EXPECT_TRUE(model.lookup("n.b.c").isUndefined());
}

TEST_F(DataModelReferenceTest, quoted_names_are_texts_and_unset_names_read_0) {
    EXPECT_EQ(*model.lookup("'abc'").asString(), "abc");
    EXPECT_EQ(*model.lookup("\"x y\"").asString(), "x y");
    EXPECT_EQ(*model.lookup("unset").asNumber(), 0);
    EXPECT_EQ(*model.evaluate("('a'+\"b\")").asString(), "ab");
}

TEST_F(DataModelReferenceTest, data_models_and_controls_are_never_recorded_by_name) {
    int fired = 0;
    model.addContextTrigger("(reelEngine.numReels > 5)", callback([&](std::span<const Value>) { ++fired; }));
    // 7 > 5 already holds here, yet fired stays 0 to the end, so adding a trigger does not run its
    // callback.
    model.addContextTrigger("(btn.x > 5)", callback([&](std::span<const Value>) { ++fired; }));
    EXPECT_EQ(model.triggerCountUnder("reelEngine"), 0u);
    EXPECT_EQ(model.triggerCountUnder("btn"), 0u);
    // Uses the same name as the data model: had the trigger been recorded under it, this new value
    // could have fired it.
    model.setContextValue("reelEngine", 9);
    model.setContextValue("btn", 9);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace lumi::test
