/*
 * Builds data models from plain object descriptions and checks how field values are converted, how
 * errors end a build, and how bound fields follow the context. Each description names its class
 * under "_type", and the finished model is fetched by its id. Errors do not reach the caller as
 * exceptions; they are read from the recorded console lines. The last test replaces the timers of
 * the shared caches and has to put them back.
 */
#include <cmath>

#include "screen/util/DataModelCaches.h"
#include "src/screen/util/DataModelFixture.h"
#include "src/server/util/FakeTimerSource.h"

namespace lumi::test {
namespace {

class DataModelBuildTest : public DataModelTest {
protected:
    // Gives null both for an unknown id and for a model of another class, so the tests also use it
    // to ask whether a model exists.
    std::shared_ptr<ReelsModel> reels(std::string_view id) {
        return std::dynamic_pointer_cast<ReelsModel>(model.getDataModel(id));
    }
    testing::RecordingConsole console;
};

TEST_F(DataModelBuildTest, fields_receive_what_their_kind_takes) {
    model.setContextValue("n", 4);
    struct Case {
        const char* field;
        Value given;
        std::function<void(const ReelsModel&)> check;
    };
    // The field's type decides the conversion. Text that is no number gives 0, and 7/2 is cut to
    // 3. For a boolean the text "true" gives false, while "1" gives true. In a label "{n}" is
    // replaced, but the unknown "{name}" and a "(1+1)" in the middle of text stay; a leading "@"
    // computes the whole, so n*2 gives "8".
    const Case cases[] = {
        {"numReels", "(2*3)", [](const ReelsModel& m) { EXPECT_EQ(m.numReels, 6); }},
        {"numReels", "{n}", [](const ReelsModel& m) { EXPECT_EQ(m.numReels, 4); }},
        {"numReels", "12", [](const ReelsModel& m) { EXPECT_EQ(m.numReels, 12); }},
        {"numReels", "words", [](const ReelsModel& m) { EXPECT_EQ(m.numReels, 0); }},
        {"numReels", "{missing.x}", [](const ReelsModel& m) { EXPECT_EQ(m.numReels, 0); }},
        {"rows", "(7/2)", [](const ReelsModel& m) { EXPECT_EQ(m.rows, 3); }},
        {"turbo", "true", [](const ReelsModel& m) { EXPECT_FALSE(m.turbo); }},
        {"turbo", "1", [](const ReelsModel& m) { EXPECT_TRUE(m.turbo); }},
        {"turbo", "(n>1)", [](const ReelsModel& m) { EXPECT_TRUE(m.turbo); }},
        {"turbo", true, [](const ReelsModel& m) { EXPECT_TRUE(m.turbo); }},
        {"label", "Hi {name}", [](const ReelsModel& m) { EXPECT_EQ(m.label, "Hi {name}"); }},
        {"label", "Hi {n} (1+1) 5%", [](const ReelsModel& m) { EXPECT_EQ(m.label, "Hi 4 (1+1) 5%"); }},
        {"label", "@(n*2)", [](const ReelsModel& m) { EXPECT_EQ(m.label, "8"); }},
        {"extra", object({{"v", "!(1+1)"}, {"p", "50%"}}),
         [](const ReelsModel& m) {
             ASSERT_TRUE(m.extra);
             EXPECT_EQ(*m.extra->get("v").asNumber(), 2);
             EXPECT_EQ(*m.extra->get("p").asString(), "50%");
         }},
    };
    for (const Case& c : cases) {
        model.createDataModels(object({{"m", object({{"_type", "test.ReelsModel"}, {c.field, c.given}})}}));
        auto built = reels("m");
        ASSERT_TRUE(built) << c.field << " " << Coercion::toText(c.given);
        SCOPED_TRACE(std::string(c.field) + " given " + Coercion::toText(c.given));
        c.check(*built);
    }
    // Even "words" and the missing reference fall back to 0 without a logged error.
    EXPECT_TRUE(console.lines.empty());
    EXPECT_FALSE(model.serialization().filter);
}

TEST_F(DataModelBuildTest, a_class_that_is_no_data_model_stops_the_building_before_anything_is_made) {
    // The counter is static and may already have been raised by other tests, so it is compared
    // with its starting value.
    const int plainBefore = PlainRecord::constructed;
    const char* unknown[] = {"test.PlainRecord", "util.ReelEngine", "dataModel.scriptEngine.ScriptEngine",
                             "ui.controls.SymbolStreakPlayer", "scene.display.Quad"};
    for (const char* type : unknown) {
        console.lines.clear();
        model.createDataModels(object({{"first", object({{"_type", "test.ReelsModel"}, {"numReels", 1}})},
                                       {"bad", object({{"_type", type}})},
                                       {"later", object({{"_type", "test.ReelsModel"}})}}));
        // Models built before the bad entry stay available; the one after it is not reached.
        EXPECT_TRUE(reels("first")) << type;
        EXPECT_FALSE(model.getDataModel("bad")) << type;
        EXPECT_FALSE(model.getDataModel("later")) << type;
        // The message quotes the part after the last dot, so "util.ReelEngine" is reported as
        // "ReelEngine".
        const std::string name = std::string(type).substr(std::string(type).rfind('.') + 1);
        ASSERT_EQ(console.lines.size(), 1u) << type;
        EXPECT_EQ(console.lines[0], "ERROR createDataModels()\nCould not find class \"" + name + "\" on client for \"" +
                                        type + "\"");
        EXPECT_FALSE(model.serialization().filter);
    }
    EXPECT_EQ(PlainRecord::constructed, plainBefore);
}

TEST_F(DataModelBuildTest, a_new_building_replaces_the_models_and_an_error_inside_a_field_stops_it) {
    model.createDataModels(object({{"a", object({{"_type", "test.ReelsModel"}})}}));
    EXPECT_TRUE(reels("a"));
    // The operator lacks its right operand, so "b" fails and "c" is not reached. "a" is gone as
    // well: a failed build does not bring the earlier models back.
    model.createDataModels(object({{"b", object({{"_type", "test.ReelsModel"}, {"numReels", "(1+)"}})},
                                   {"c", object({{"_type", "test.ReelsModel"}})}}));
    EXPECT_FALSE(model.getDataModel("a"));
    EXPECT_FALSE(model.getDataModel("b"));
    EXPECT_FALSE(model.getDataModel("c"));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0], "ERROR createDataModels()\nlack operand(s) for operator '+'");
    // The error strikes in the middle of an expression, and no half-finished binding may be left
    // for the next one.
    EXPECT_FALSE(model.hasBoundExpressionInProgress());
}

TEST_F(DataModelBuildTest, a_bound_field_of_a_data_model_follows_its_name) {
    model.setContextValue("bet", 2);
    model.createDataModels(object({{"m", object({{"_type", "test.ReelsModel"}, {"numReels", "@(bet*10)"}})}}));
    auto m = reels("m");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->numReels, 20);
    ASSERT_EQ(model.bindingsUnder("bet").size(), 1u);
    // Nothing is rebuilt here: the binding alone recomputes the field, from 2*10 to 3*10. The
    // expression below then reads the new 30 through the model's id.
    model.setContextValue("bet", 3);
    EXPECT_EQ(m->numReels, 30);
    EXPECT_EQ(*model.evaluate("(m.numReels+1)").asNumber(), 31);
}

TEST_F(DataModelBuildTest, the_mapper_is_strict_keeps_its_stack_and_forces_no_plain_objects) {
    EXPECT_TRUE(model.serialization().strict);
    EXPECT_FALSE(model.serialization().forceObject);
    EXPECT_TRUE(model.serialization().stringFilter);
    EXPECT_TRUE(model.serialization().convertStringToNumber);
}

TEST(DataModelCachesTest, the_shared_name_caches_live_an_hour_and_expiry_changes_no_result) {
    // Declared outside the inner block so that it outlives the model and is still there when the
    // shared caches let go of it.
    FakeTimerSource timers;
    DataModelCaches::setTimerSource(timers);
    {
        FakeScreen screen;
        DataModel model(&screen, testRegistry());
        model.setContextValue("x", 2);
        model.setContextValue("o", object({{"p", 5}}));
        EXPECT_EQ(*model.lookup("o.p").asNumber(), 5);
        auto& caches = DataModelCaches::shared();
        EXPECT_EQ(caches.segments.ttlMs(), 3600 * 1000);
        EXPECT_EQ(caches.segments.sweepIntervalMs(), 360 * 1000);
        EXPECT_EQ(caches.segments.count(), 1u);
        // One lifetime plus one sweep interval, 3,960,000 ms in total, so that a sweep is sure to
        // run after the entry has expired.
        timers.advance(3600 * 1000 + 360 * 1000);
        EXPECT_EQ(caches.segments.count(), 0u);
        EXPECT_EQ(caches.braced.count(), 0u);
        EXPECT_EQ(*model.lookup("o.p").asNumber(), 5);
        EXPECT_EQ(*model.evaluate("{x}").asNumber(), 2);
    }
    // The caches are shared by the whole process, so they must drop this local timer source before
    // it is destroyed; the zero below confirms that they did.
    DataModelCaches::useStillTimers();
    EXPECT_EQ(timers.activeTimers(), 0u);
}

}  // namespace
}  // namespace lumi::test
