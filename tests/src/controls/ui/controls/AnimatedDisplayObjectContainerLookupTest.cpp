/*
 * Checks how a container turns a name such as "Coin[{i}]" into a control, and how the "when" entry
 * of an animation becomes a trigger that plays it. Each case calls build with a fragment of the
 * container's settings, then drives the fixture's container and screen by lookups, context writes
 * and touches, and reads the result from isPlaying, a raised message, the error log or a trigger
 * count. CountingEvaluator stands between container and screen to show how often an index is
 * really evaluated. Steps within a case build on each other: names, context values and logged
 * errors carry over from one step to the next.
 */
#include <gtest/gtest.h>

#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/json/JsonReader.h"
#include "screen/util/DataModel.h"
#include "src/controls/support/ContainerBed.h"

namespace lumi::testing {
namespace {

using AnimatedDisplayObjectContainerLookupTest = ContainerBed;

// A screen's evaluator that counts what it is asked.
class CountingEvaluator : public IEvaluator {
public:
    explicit CountingEvaluator(std::shared_ptr<IEvaluator> screen) : screen_(std::move(screen)) {}
    Value evaluate(const Value& value) override {
        // Text is written down before the call is forwarded, so an evaluation that throws is still
        // counted; values that are not text pass through uncounted.
        if (const auto text = value.asString()) asked.emplace_back(*text);
        return screen_->evaluate(value);
    }
    Value setVariable(std::string_view name, const Value& value) override { return screen_->setVariable(name, value); }
    std::shared_ptr<ContextMap> getVariables() override { return screen_->getVariables(); }
    std::vector<std::string> asked;

private:
    std::shared_ptr<IEvaluator> screen_;
};

TEST_F(AnimatedDisplayObjectContainerLookupTest, controls_are_found_below_the_container_then_in_the_screen) {
    build(R"("names": ["Move"])");
    screen->setContextValue("i", Value(1));
    screen->setContextValue("j", Value(2));
    screen->setContextValue("word", Value("two"));
    struct Row {
        const char* id;
        std::shared_ptr<DisplayObject> expected;
    };
    // The index is cut to a whole number and kept in range: 1.9 gives 1, 4294967297 is 2^32 + 1
    // and wraps to 1, -3 gives 0, and empty brackets give 0. With i at 1 and j at 2, both the
    // brace form and the parenthesis form are evaluated to an index.
    const Row rows[] = {
        {"Coin", control("Coin", 0)},
        {"Coin[2]", control("Coin", 2)},
        {"Coin[1.9]", control("Coin", 1)},
        {"Coin[4294967297]", control("Coin", 1)},
        {"Coin[-3]", control("Coin", 0)},
        {"Coin[]", control("Coin", 0)},
        {"Coin[{i}]", control("Coin", 1)},
        {"Coin[(j)]", control("Coin", 2)},
        {"Other", screen->getControl("Other")},
        {"this", container},
        {"parent", container->parent()},
    };
    for (const Row& row : rows) {
        // Two null pointers would compare equal, so a control the fixture lacks must fail here and
        // not pass the comparison below.
        ASSERT_TRUE(row.expected) << row.id;
        EXPECT_EQ(container->lookupControl(row.id), row.expected) << row.id;
    }
    struct Miss {
        const char* id;
        const char* message;
    };
    // An id without brackets reports index -1. "Coin[{word}]" evaluates to "two", which is no
    // number, so the brackets stay in the reported name and the index is again -1.
    const Miss misses[] = {
        {"Ghost", "ADOC named 'box' could not find a child or other control named 'Ghost' index -1"},
        {"Ghost[3]", "ADOC named 'box' could not find a child or other control named 'Ghost' index 3"},
        {"Coin[{word}]", "ADOC named 'box' could not find a child or other control named 'Coin[{word}]' index -1"},
    };
    for (const Miss& miss : misses) EXPECT_EQ(raised([&] { container->lookupControl(miss.id); }), miss.message);

    // Without a parent nothing is looked up; without an evaluator the index is 0 and brackets
    // are part of the name.
    auto loose = made({});
    EXPECT_EQ(loose->lookupControl("Dot"), nullptr);
    auto holder = std::make_shared<Sprite>();
    // Any parent is enough for the lookup to start. The same call that gave null above now finds
    // the child, although no screen is involved.
    holder->addChild(loose);
    EXPECT_EQ(loose->lookupControl("Dot"), loose->getChildAt(0));
    EXPECT_EQ(raised([&] { loose->lookupControl("Dot[0]"); }),
              "ADOC named 'made' could not find a child or other control named 'Dot[0]' index 0");
}

TEST_F(AnimatedDisplayObjectContainerLookupTest, an_index_expression_is_evaluated_once_per_play) {
    build(R"("names": ["CoinAt"])");
    // The counter wraps the screen, so values still come from the screen's context while each
    // request for "{i}" leaves an entry in asked.
    auto counting = std::make_shared<CountingEvaluator>(screen);
    container->forceAnimationData(screen->animationData(), counting);
    screen->setContextValue("i", Value(0));
    container->play("CoinAt");
    EXPECT_EQ(std::count(counting->asked.begin(), counting->asked.end(), "{i}"), 1);
    // Changing i after the play must not move the index: the lookup below still gives coin 0 and
    // the count stays at 1. Only the next play reads the 2, which raises the count to 2.
    screen->setContextValue("i", Value(2));
    EXPECT_EQ(container->lookupControl("Coin[{i}]"), control("Coin", 0)) << "what the making found, within the play";
    EXPECT_EQ(std::count(counting->asked.begin(), counting->asked.end(), "{i}"), 1);
    container->play("CoinAt");
    EXPECT_EQ(container->lookupControl("Coin[{i}]"), control("Coin", 2)) << "a new play evaluates again";
    EXPECT_EQ(std::count(counting->asked.begin(), counting->asked.end(), "{i}"), 2);
}

TEST_F(AnimatedDisplayObjectContainerLookupTest, a_touch_trigger_plays_when_a_touch_ends_on_its_control) {
    build(R"("names": ["Move", "Tap", "Lost", "Armed"])");
    // "Lost" names a target that does not exist. It costs one logged error and does not keep "Tap"
    // from being installed, which the touches below rely on.
    EXPECT_EQ(errors(), Lines{"Target for 'when' not found: Nowhere.touch"}) << "the other triggers are installed";
    container->play("Move");
    // A touch in its first phase is sent by hand to the same control, to show that the phase
    // decides and not merely the arrival of a touch event.
    Touch began(1, TouchPhase::Began, Point{0, 0});
    auto btn = control("Btn");
    began.setTarget(btn);
    TouchEvent beginning({began});
    btn->dispatchEvent(beginning);
    EXPECT_FALSE(container->isPlaying("Tap")) << "only a touch that ends";
    touchEnds(btn);
    EXPECT_TRUE(container->isPlaying("Tap"));
    EXPECT_FALSE(container->isPlaying("Move")) << "the others are stopped";

    // Installed again and again, a control keeps one handler; without its record it logs.
    container->setWhen("again");
    container->setWhen("and again");
    container->setNames({"Move"});
    container->stop();
    touchEnds(btn);
    EXPECT_FALSE(container->isPlaying());
    EXPECT_EQ(errors(), (Lines{"Target for 'when' not found: Nowhere.touch", "Target for 'when' not found: Nowhere.touch",
                               "Target for 'when' not found: Nowhere.touch", "Target params not found in whenTouched"}));
}

TEST_F(AnimatedDisplayObjectContainerLookupTest, one_animation_per_touched_control_and_the_control_name_may_be_one_letter) {
    build(R"("names": ["Tap", "Tip"])");
    // "Tap" and "Tip" both wait for a touch on Btn, and the records are kept by control, so one of
    // them has to give way.
    touchEnds(control("Btn"));
    EXPECT_TRUE(container->isPlaying("Tip")) << "the later name's record replaces the earlier";
    EXPECT_FALSE(container->isPlaying("Tap"));

    auto forced = made({"Solo"});
    auto d = std::make_shared<Sprite>();
    d->setName("D");
    forced->addChild(d);
    container->addChild(forced);
    forced->forceAnimationData(json::parse(R"json({
        "Solo": {"tweenType": "motion.Tween", "target": "Dot", "duration": 1, "when": "D.touch", "to": {"x": 9}}})json").value,
                               screen);
    // Forced data installs no triggers by itself, so this write is what attaches the touch handler
    // to D.
    forced->setWhen("install");
    touchEnds(d);
    EXPECT_TRUE(forced->isPlaying("Solo"));
}

TEST_F(AnimatedDisplayObjectContainerLookupTest, an_expression_trigger_plays_whenever_a_value_it_reads_changes_while_it_holds) {
    build(R"("names": ["Tap", "Armed"])");
    EXPECT_FALSE(container->isPlaying()) << "registering plays nothing";
    touchEnds(control("Btn"));
    ASSERT_TRUE(container->isPlaying("Tap"));
    // The value need not be a boolean: 1 counts as holding.
    screen->setContextValue("armed", Value(1));
    EXPECT_TRUE(container->isPlaying("Armed"));
    EXPECT_TRUE(container->isPlaying("Tap")) << "its definition says stopCurrent false";
    container->stop();
    screen->setContextValue("armed", Value(false));
    EXPECT_FALSE(container->isPlaying()) << "not while it gives false";
    screen->setContextValue("armed", Value(true));
    EXPECT_TRUE(container->isPlaying("Armed"));
    container->stop();
    // The value stays true here, so the broadcast alone must be what fires the trigger.
    screen->broadcastContextValue("armed");
    EXPECT_TRUE(container->isPlaying("Armed")) << "a broadcast fires it too";

    // Writing the names installs the triggers again; taking forced data installs none.
    container->stop();
    container->setNames({"Tap"});
    // 2 would satisfy the expression, so silence shows that the old trigger for "Armed" went away
    // when the names were written.
    screen->setContextValue("armed", Value(2));
    EXPECT_FALSE(container->isPlaying()) << "no longer one of its animations";
    auto forced = made({"Solo"});
    container->addChild(forced);
    forced->forceAnimationData(json::parse(R"json({"Solo": {"tweenType": "motion.Tween", "target": "Dot",
                                                   "duration": 1, "when": "(armed)", "to": {"x": 9}}})json").value,
                               screen);
    EXPECT_TRUE(forced->hasAnimation("Solo"));
    screen->setContextValue("armed", Value(3));
    EXPECT_FALSE(forced->isPlaying());
    // The forced animation can still be played by name, so the silence above comes from the absent
    // trigger and not from unusable data.
    forced->play("Solo");
    EXPECT_TRUE(forced->isPlaying("Solo"));

    // Moved to another screen, it takes its triggers along; disposed, it leaves none.
    container->removeChild(forced);
    container->setNames({"Armed"});
    EXPECT_EQ(screen->data().triggerCountUnder("armed"), 1u);
    layoutBundle("Lobby");
    auto other = std::make_shared<JournalScreen>("Lobby");
    add(other);
    frame(2);
    // Adding the container to the second screen without removing it first must also take the
    // trigger off the first: the counts go from 1 and 0 to 0 and 1.
    other->addChild(container);
    EXPECT_EQ(screen->data().triggerCountUnder("armed"), 0u);
    EXPECT_EQ(other->data().triggerCountUnder("armed"), 1u);
    container->dispose();
    EXPECT_EQ(other->data().triggerCountUnder("armed"), 0u);
}

}  // namespace
}  // namespace lumi::testing
