// Function-call children: what a call may reach (the registered tables only), the built-in
// names, when parameters are evaluated, and calls that come due after their targets are gone.
#include "controls/animations/AnimationFunction.h"

#include <gtest/gtest.h>

#include "platform/trace/DebugTraceCapture.h"
#include "screen/util/IAnimatedContainer.h"
#include "screen/util/IAnimationStoppable.h"
#include "src/controls/support/AnimationBed.h"

namespace lumi {
namespace {

using testing::AnimationBed;
using testing::Probe;

// A container that plays animations of its own, writing down what it is asked.
class Player : public Sprite, public IAnimatedContainer, public IAnimationStoppable {
public:
    // Only "Win" is known, so a play call reaches this object just for that name.
    bool hasAnimation(std::string_view name) const override { return name == "Win"; }
    // The log line encodes the arguments: "play Win stopping without callback" means the name Win,
    // stopCurrent true and a null onComplete.
    void play(std::string_view name, bool stopCurrent, const Value& vars) override {
        log.push_back("play " + std::string(name) + (stopCurrent ? " stopping" : "") +
                      (vars["onComplete"].isNull() ? " without callback" : ""));
    }
    void stopAnimation() override { log.push_back("stop"); }
    std::vector<std::string> log;
};

// Makes the definition, runs it past its calls and gives back what was made. The definition is
// kept, as a screen's manager keeps it: a call whose definition is gone does nothing.
std::shared_ptr<Animation> run(AnimationBed& bed, const std::string& definition, const AnimationTarget& source) {
    // Static, so the definitions outlive the call and stay until the program ends. Held by a
    // local, they would be gone before a delayed call came due.
    static std::vector<std::shared_ptr<AnimationTween>> kept;
    kept.push_back(bed.parse(definition));
    auto made = kept.back()->createTween(source, {}, &bed.evaluator);
    // A short step is enough here, because the definitions passed in carry no delay.
    bed.advance(0.01);
    return made;
}

TEST(AnimationFunctionTest, an_operation_gets_its_parameters_evaluated_at_the_call_or_from_the_latest_making) {
    AnimationBed bed;
    auto probe = bed.add<Probe>("P");
    bed.evaluator.values["word"] = Value("early");
    // Both definitions make the same call on the same probe and differ only in the count, 2 or 3,
    // which tells the results apart in the log, and in earlyEval.
    auto late = bed.parse(R"J({"function": "say", "target": "P", "params": ["(word)", 2], "delay": 0.05})J");
    auto early = bed.parse(R"J({"function": "say", "target": "P", "params": ["(word)", 3], "delay": 0.05, "earlyEval": true})J");
    late->createTween(bed.source(), {}, &bed.evaluator);
    early->createTween(bed.source(), {}, &bed.evaluator);
    // The word changes after both animations are made but before the calls are due at 0.05. The
    // late one reads it at the call and says "late"; the early one took its value when it was
    // made.
    bed.evaluator.values["word"] = Value("late");
    bed.advance(0.2);
    ASSERT_EQ(probe->calls.size(), 2u);
    EXPECT_EQ(probe->calls[0], "late x2");
    EXPECT_EQ(probe->calls[1], "early x3");
    for (const auto& definition : {late, early}) {
        auto call = std::dynamic_pointer_cast<AnimationFunction>(definition->tweens.front());
        // The expression must survive in params, since a definition can be made again and has to
        // be evaluated afresh then.
        EXPECT_EQ(call->params.front().asString(), "(word)") << "the child's own list is never changed";
    }
    // The values taken early are kept in a list of their own, beside the untouched params.
    EXPECT_EQ(std::dynamic_pointer_cast<AnimationFunction>(early->tweens.front())->evalParams->front().asString(), "early");
}

TEST(AnimationFunctionTest, a_property_is_set_with_exactly_one_parameter) {
    AnimationBed bed;
    auto probe = bed.add<Probe>("P");
    bed.evaluator.values["half"] = Value(0.5);
    struct Row {
        const char* definition;
        double level;
        double alpha;
    };
    // The probe starts at level 0 and alpha 1, so a row that still expects those is one where the
    // call must do nothing. Two parameters are as wrong as none, and "(half)" becomes 0.5 before
    // it is set.
    const Row rows[] = {
        {R"({"function": "level", "target": "P", "params": [7]})", 7, 1},
        {R"({"function": "level", "target": "P", "params": [7, 8]})", 0, 1},
        {R"({"function": "level", "target": "P"})", 0, 1},
        {R"J({"function": "alpha", "target": "P", "params": ["(half)"]})J", 0, 0.5},  // evaluated first
        {R"({"function": "level", "target": "P", "params": ["abc"]})", 0, 1},       // refused by the table
    };
    for (const Row& row : rows) {
        // The rows share one probe, so a value set by an earlier row has to be cleared or it could
        // pass for this row's result.
        probe->level = 0;
        probe->setAlpha(1);
        run(bed, row.definition, bed.source());
        EXPECT_DOUBLE_EQ(probe->level, row.level) << row.definition;
        EXPECT_DOUBLE_EQ(probe->alpha(), row.alpha) << row.definition;
    }
}

TEST(AnimationFunctionTest, only_what_the_tables_list_is_reached_and_a_miss_writes_one_debug_line) {
    AnimationBed bed;
    auto probe = bed.add<Probe>("P");
    DebugTraceCapture trace;
    // These names belong to real C++ members or plausible setters, yet none is listed as an
    // operation or property, so the call must not find them.
    for (const char* name : {"dispose", "removeFromParent", "calls", "setAlpha"}) {
        run(bed, std::string(R"({"function": ")") + name + R"(", "target": "P", "params": [0]})", bed.source());
    }
    // Four names give four lines, one for each miss.
    EXPECT_EQ(trace.lines().size(), 4u) << trace.text();
    EXPECT_TRUE(trace.contains("Animation call \"dispose\": no such operation or property")) << trace.text();
    // Had dispose or removeFromParent been reached, the probe would have lost its parent.
    EXPECT_TRUE(probe->parent()) << "nothing outside the tables was called";
    EXPECT_DOUBLE_EQ(probe->alpha(), 1);

    trace.clear();
    // The property exists but does not take a boolean as a number, so this is reported as a
    // refusal and not as an unknown name.
    run(bed, R"({"function": "level", "target": "P", "params": [true]})", bed.source());
    ASSERT_EQ(trace.lines().size(), 1u);
    EXPECT_TRUE(trace.contains("refused")) << trace.text();
    trace.clear();
    // The operation exists but has no form without arguments. The call writes one line and leaves
    // the probe's list empty.
    run(bed, R"({"function": "say", "target": "P", "params": []})", bed.source());
    EXPECT_EQ(trace.lines().size(), 1u) << "arguments no form takes: " << trace.text();
    EXPECT_TRUE(probe->calls.empty());
}

TEST(AnimationFunctionTest, play_and_stop_walk_the_targets_when_they_have_no_member_of_that_name) {
    AnimationBed bed;
    auto holder = bed.add("C");
    auto outer = std::make_shared<Player>();
    auto inner = std::make_shared<Player>();
    // The players are nested under the plain container C, outer holding inner, so the tests can
    // tell whether a walk goes on below a match. D stands apart.
    holder->addChild(outer);
    outer->addChild(inner);
    auto other = bed.add<Player>("D");

    // C has no stop member of its own, so the call goes down its subtree and reaches both players.
    run(bed, R"({"function": "stop", "target": "C"})", bed.source());
    EXPECT_EQ(outer->log, std::vector<std::string>{"stop"}) << "a plain container's subtree is stopped";
    EXPECT_EQ(inner->log, std::vector<std::string>{"stop"});

    for (const char* name : {"play", "playAll"}) {
        outer->log.clear();
        inner->log.clear();
        // Only the first parameter is used, as the animation's name. The second leaves no trace in
        // the logs.
        run(bed, std::string(R"({"function": ")") + name + R"(", "target": "C", "params": ["Win", "ignored"]})",
            bed.source());
        EXPECT_EQ(outer->log, std::vector<std::string>{"play Win stopping without callback"}) << name;
        // The inner player is reached although its parent already matched, so the walk does not
        // end at the first hit.
        EXPECT_EQ(inner->log, std::vector<std::string>{"play Win stopping without callback"}) << name << ": every match";
    }

    outer->log.clear();
    other->log.clear();
    // The function child names no target and takes the timeline's list. The name that resolves to
    // nothing is passed over, and D after it is still stopped.
    run(bed, R"({"tweenType": "motion.Timeline", "target": ["C", "missing", "D"], "tweens": [{"function": "stop"}]})",
        bed.source());
    EXPECT_EQ(outer->log, std::vector<std::string>{"stop"}) << "each target of a list";
    EXPECT_EQ(other->log, std::vector<std::string>{"stop"});
    // Sets a known starting value, so that an unchanged alpha of 1 below means the call did not
    // touch it.
    holder->setAlpha(1);
    // Even a list with one entry is treated as a list: alpha is not set on C, whereas the plain
    // string target in the property test does set it.
    run(bed, R"({"tweenType": "motion.Timeline", "target": ["C"], "tweens": [{"function": "alpha", "params": [0]}]})",
        bed.source());
    EXPECT_DOUBLE_EQ(holder->alpha(), 1) << "a list has no members of its own";
}

TEST(AnimationFunctionTest, a_call_due_after_its_target_source_or_definition_is_gone_does_nothing) {
    AnimationBed bed;
    auto probe = std::make_shared<Probe>();
    std::weak_ptr<Probe> watch = probe;
    {
        // The object itself as the source.
        auto made = bed.parse(R"({"function": "say", "params": ["x"], "delay": 0.1})")->createTween({probe, {}});
        // The test gives up its only pointer while the made animation is still held, so an expired
        // watch shows that the animation refers to its source weakly.
        probe.reset();
        EXPECT_TRUE(watch.expired()) << "the made animation does not keep its source alive";
        // Time runs well past the 0.1 delay, so the call comes due with its source gone and must
        // pass quietly.
        bed.advance(0.5);
    }
    // A screen's resolver, its screen gone.
    auto kept = bed.add<Probe>("P");
    bed.parse(R"({"function": "say", "target": "P", "params": ["x"], "delay": 0.1})")->createTween(bed.source());
    // The root goes away before the call is due, so the name can no longer be resolved. The probe
    // itself lives on through the local pointer, which lets its empty call list be checked.
    bed.root.reset();
    bed.advance(0.5);
    EXPECT_TRUE(kept->calls.empty());

    // The definition let go (its manager cleared) before the call.
    bed.root = std::make_shared<Sprite>();
    // A new probe under a new root, so the source and target are both valid and the definition is
    // the one thing missing when the call comes due.
    auto again = bed.add<Probe>("P");
    auto definition = bed.parse(R"({"function": "say", "target": "P", "params": ["x"], "delay": 0.1})");
    auto made = definition->createTween(bed.source());
    // The made animation is still held in a local, so it runs on; it is the loss of the definition
    // alone that silences the call.
    definition.reset();
    bed.advance(0.5);
    EXPECT_TRUE(again->calls.empty());
}

}  // namespace
}  // namespace lumi
