/*
 * Exercises the operations a container offers to timelines and callers: writing positions and
 * values into the screen's context, moving and arcing controls, making templates, changing
 * properties and starting emitters. Each case builds a container at (10, 20) on the fixture's
 * screen, calls the operation by control name, and then checks the control, the context or the
 * trace log. Time moves only by frame and tween, so the checks between those calls show what
 * happens at once and what waits. Refused requests are seen as entries in traces, which is why it
 * is cleared just before the step that counts them.
 */
#include <gtest/gtest.h>

#include "controls/ui/controls/AnimatedDisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/value/Object.h"
#include "screen/util/IParticleEmitter.h"
#include "src/controls/support/ContainerBed.h"

namespace lumi::testing {
namespace {

using AnimatedDisplayObjectContainerOperationsTest = ContainerBed;

TEST_F(AnimatedDisplayObjectContainerOperationsTest, positions_and_values_reach_the_screens_context) {
    build(R"("names": ["Move"])");
    // Shifting the parent by 100 separates the two kinds of coordinates: the container's own x of
    // 10 becomes 110 on the stage but stays 10 for setPositionAsContext.
    container->parent()->setX(100);
    container->setGlobalPositionAsContext("day");
    EXPECT_EQ(screen->getContextValue("dayX").asNumber(), 110) << "stage coordinates";
    EXPECT_EQ(screen->getContextValue("dayY").asNumber(), 20);
    container->setPositionAsContext("pos");
    EXPECT_EQ(screen->getContextValue("posX").asNumber(), 10) << "its parent's";
    EXPECT_EQ(screen->getContextValue("posY").asNumber(), 20);

    auto values = Object::make();
    values->set("level", Value(3));
    values->set("title", Value("Win"));
    container->setContext(Value(values));
    EXPECT_EQ(screen->getContextValue("level").asNumber(), 3);
    EXPECT_EQ(screen->getContextValue("title").asString(), "Win");
    container->broadcastContext("ping");
    EXPECT_EQ(screen->getContextValue("ping").asNumber(), 1);
    container->setVariable("seen", Value(7));
    // The value is read both through the container and through the screen, to show that the
    // container writes to the screen's variables and not to a set of its own.
    EXPECT_EQ(container->getVariables()->at("seen").asNumber(), 7);
    EXPECT_EQ(screen->getVariables()->at("seen").asNumber(), 7);
}

TEST_F(AnimatedDisplayObjectContainerOperationsTest, controls_are_moved_adopted_and_arced) {
    build(R"("names": ["Move"])");
    auto dot = control("Dot"), other = screen->getControl("Other");
    // A scale other than 1 on the destination is needed to show that moveTo takes over the place
    // but not the size.
    other->setScale(3);
    container->moveTo("Dot", "Other");
    // Other stands at (200, 100) and the container at (10, 20), so in the container's coordinates
    // the place is (200 - 10, 100 - 20), which is (190, 80).
    EXPECT_DOUBLE_EQ(dot->x(), 190);
    EXPECT_DOUBLE_EQ(dot->y(), 80);
    EXPECT_DOUBLE_EQ(dot->scaleX(), 1) << "without scaling";

    auto coin = control("Coin", 1);
    EXPECT_EQ(container->adoptChild("parent", "Coin[1]"), coin);
    EXPECT_EQ(coin->parent(), container->parent());
    EXPECT_DOUBLE_EQ(coin->x(), 20) << "its place on the stage kept";
    EXPECT_DOUBLE_EQ(coin->y(), 20);
    traces.clear();
    // An unknown new parent gives null and two traces, not an exception, and the child stays where
    // it was.
    EXPECT_EQ(container->adoptChild("Ghost", "Dot"), nullptr);
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_EQ(dot->parent(), container) << "nothing moved";
    // The last argument turns off the conversion of coordinates: x remains 200, although 200 now
    // counts from the container and not from the old parent.
    EXPECT_EQ(container->adoptChild("this", "Other", false), other);
    EXPECT_DOUBLE_EQ(other->x(), 200) << "its coordinates as they were";

    auto first = control("Coin", 0);
    first->setVisible(false);
    // "Coin" without an index means the coin at index 0, which is the one hidden above.
    container->arcTo("Coin", "Dot", 1);
    EXPECT_TRUE(first->visible()) << "visible at once";
    // Slightly more than the arc's one second, so that the end is surely reached.
    tween(1.01);
    EXPECT_NEAR(first->x(), 190, 1e-6);
    EXPECT_NEAR(first->y(), 80, 1e-6);

    auto last = control("Coin", 1);
    last->setVisible(false);
    // arcFrom runs the other way, from Dot to the control's own place. The control stays hidden at
    // first and is shown by a delayed call, so the frames are stepped one at a time.
    container->arcFrom("Coin[1]", "Dot", 1);
    EXPECT_FALSE(last->visible());
    frame(1);
    EXPECT_FALSE(last->visible());
    frame(1);
    EXPECT_TRUE(last->visible()) << "shown by a call one frame later";
    container->dispose();
    // This advances only half of the arc's second, yet the control is already at its own place, x
    // 20: disposal takes the arc to its end.
    tween(0.5);
    EXPECT_NEAR(last->x(), 20, 1e-6) << "the arc ended with the container";
}

TEST_F(AnimatedDisplayObjectContainerOperationsTest, arcs_belong_to_the_scheduler_and_to_the_container) {
    build(R"("names": ["Move"])");
    auto btn = control("Btn");
    container->arcTo("Btn", "Other", 1);
    tween(0.25);
    // The position is taken in mid-flight. If the purge missed the arc, the next quarter second
    // would move the button on.
    const double at = btn->x();
    scheduler().purge();
    tween(0.25);
    EXPECT_DOUBLE_EQ(btn->x(), at) << "the scheduler's purge reaches the untracked arc";

    auto dot = control("Dot");
    dot->setVisible(false);
    container->arcFrom("Dot", "Other", 1);
    // Disposal comes before any frame has run, so the call that would show the dot is still
    // pending and must be dropped.
    container->dispose();
    frame(3);
    EXPECT_FALSE(dot->visible()) << "the pending show ended with the container";
}

TEST_F(AnimatedDisplayObjectContainerOperationsTest, templates_are_made_in_the_container_or_on_top_of_a_control) {
    build(R"("names": ["Move"])");
    auto chip = container->instantiateStyle("Chip");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->parent(), container);
    EXPECT_EQ(screen->styleTemplates().usedCount("Chip"), 1u) << "pooled: the screen has a bundle";

    auto other = screen->getControl("Other");
    // Rotation is set so that the check covers more than the position: the new instance takes on
    // the control's x, y and rotation, and joins the control's parent instead of the container.
    other->setRotation(0.5);
    auto marker = Object::make();
    marker->set("ignored", Value(1));
    auto onTop = container->instantiateStyle("Chip", Value(marker), "Other");
    EXPECT_EQ(onTop->parent(), other->parent());
    EXPECT_DOUBLE_EQ(onTop->x(), 200);
    EXPECT_DOUBLE_EQ(onTop->y(), 100);
    EXPECT_DOUBLE_EQ(onTop->rotation(), 0.5);
    EXPECT_EQ(screen->styleTemplates().usedCount("Chip"), 2u);

    // The cast is needed to ask the new instance whether it is playing. Unlike instantiateStyle,
    // this call leaves the pool's used count at 0.
    auto orb = std::dynamic_pointer_cast<Container>(container->instantiateAnimatedChild("Orb", "DimDay"));
    ASSERT_TRUE(orb);
    EXPECT_EQ(orb->parent(), container);
    EXPECT_TRUE(orb->isPlaying("DimDay")) << "the new instance plays the animation";
    EXPECT_EQ(screen->styleTemplates().usedCount("Orb"), 0u) << "not taken from a pool";
}

TEST_F(AnimatedDisplayObjectContainerOperationsTest, controls_are_modified_through_their_registered_properties) {
    build(R"("names": ["Move"])");
    screen->setContextValue("n", Value(7));
    auto properties = Object::make();
    properties->set("alpha", Value(0.5));
    properties->set("name", Value("Dot{n}"));
    properties->set("secret", Value(1));
    // The pointer is fetched before the change, because modifyControl renames the control and
    // "Dot" would no longer find it.
    auto dot = control("Dot");
    traces.clear();
    container->modifyControl("Dot", Value(properties));
    EXPECT_DOUBLE_EQ(dot->alpha(), 0.5);
    EXPECT_EQ(dot->name(), "Dot7") << "context values substituted into texts";
    ASSERT_EQ(traces.size(), 1u) << "an unregistered member is refused";
    EXPECT_NE(traces[0].find("secret"), std::string::npos);
}

TEST_F(AnimatedDisplayObjectContainerOperationsTest, timelines_reach_the_container_through_its_registered_operations) {
    build(R"("names": ["Script", "Move"])");
    traces.clear();
    container->play("Script");
    // The script's calls run as time advances, not inside play, so a short step is needed before
    // their effects can be read.
    tween(0.1);
    EXPECT_EQ(screen->getContextValue("meX").asNumber(), 10) << "a registered operation";
    EXPECT_EQ(container->queuedAnimation(), "Move") << "a registered property";
    EXPECT_TRUE(container->parent()) << "a member it does not register is not reached";
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_NE(traces[0].find("removeFromParent"), std::string::npos);
}

// An emitter that counts its starts.
class CountingEmitter : public Sprite, public IParticleEmitter {
public:
    void start(double) override { ++starts; }
    void stop(bool) override {}
    int starts = 0;
};

TEST_F(AnimatedDisplayObjectContainerOperationsTest, play_all_starts_the_emitters_below) {
    build(R"("names": ["Move"])");
    auto inner = made({"DimDay"});
    auto deep = std::make_shared<CountingEmitter>(), near = std::make_shared<CountingEmitter>();
    inner->addChild(deep);
    container->addChild(inner);
    container->addChild(near);
    container->playAll();
    // The starts of both emitters share one number, deep in the units and near in the tens, so 11
    // stands for one start each. The deep one sits inside a nested container and shows that the
    // walk goes below the direct children.
    EXPECT_EQ(deep->starts + near->starts * 10, 11) << "every emitter below";
    EXPECT_FALSE(inner->isPlaying()) << "without a name a container plays nothing";
}

}  // namespace
}  // namespace lumi::testing
