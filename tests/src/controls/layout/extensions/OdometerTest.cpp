/*
 * Runs one set of tests over both odometer classes, so that they cannot drift apart. A test sets
 * an amount or a target, moves the global tween clock forward by hand and then reads the text, the
 * state or the number of "complete" events. Amounts reach the text through the element's
 * formatter, and the counting itself is done by the BangUp engine each element exposes. As the
 * clock is shared, the fixture clears it after each test.
 */
#include "controls/layout/extensions/Odometer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/layout/extensions/LabelOdometer.h"
#include "platform/display/Sprite.h"
#include "platform/json/JsonReader.h"
#include "platform/tween/TweenClock.h"
#include "src/controls/support/CountSounds.h"

namespace lumi {
namespace {

// Both odometers behave alike over their own display elements.
template <typename T>
std::shared_ptr<T> makeOdometer();
// The primary template has no body, so a type added to the list below without its own
// specialization fails to link.
template <>
std::shared_ptr<Odometer> makeOdometer<Odometer>() {
    return std::make_shared<Odometer>(nullptr, 200, 40);
}
template <>
std::shared_ptr<LabelOdometer> makeOdometer<LabelOdometer>() {
    return std::make_shared<LabelOdometer>();
}

// A formatter that shows which one wrote.
class Tagged : public INumericalFormatter {
public:
    explicit Tagged(std::string tag) : tag_(std::move(tag)) {}
    // The cast drops the fraction and the six decimals that to_string would print for a double:
    // 1500 gives "a1500".
    std::string format(double value) const override { return tag_ + std::to_string(static_cast<long long>(value)); }

private:
    std::string tag_;
};

template <typename T>
class OdometerTest : public ::testing::Test {
protected:
    OdometerTest() {
        // The odometer gets a parent so that a bubbling event would be heard there and counted in
        // reachedParent.
        parent->addChild(odometer);
        odometer->addEventListener("complete", [this](Event& e) {
            ++completions;
            EXPECT_FALSE(e.bubbles());
        });
        parent->addEventListener("complete", [this](Event&) { ++reachedParent; });
    }
    // Counts still running would go on into the next test and call listeners that point to this
    // fixture. The body runs before the members are destroyed, so nothing dangles in between.
    ~OdometerTest() override { TweenClock::global().killAll(); }
    // The elements count on the game's clock, which earlier tests of the run have moved on: a
    // hair more than asked allows for the rounding of its large time.
    void seconds(double s) { TweenClock::global().advance(s + 1e-6); }

    std::shared_ptr<Sprite> parent = std::make_shared<Sprite>();
    std::shared_ptr<T> odometer = makeOdometer<T>();
    int completions = 0;
    int reachedParent = 0;
};

using Odometers = ::testing::Types<Odometer, LabelOdometer>;
// Each test below is compiled and run once per type. The fixture is then a dependent base, which
// is why its members need this->.
TYPED_TEST_SUITE(OdometerTest, Odometers);

TYPED_TEST(OdometerTest, amounts_show_through_the_elements_own_formatter_or_in_plain_decimal) {
    auto& o = *this->odometer;
    auto other = makeOdometer<TypeParam>();
    EXPECT_TRUE(std::dynamic_pointer_cast<DefaultNumberFormatter>(o.formatter()));
    EXPECT_NE(o.formatter(), other->formatter()) << "one formatter per element";
    EXPECT_EQ(o.text(), "") << "nothing shown yet";

    o.setFormatter(std::make_shared<Tagged>("a"));
    EXPECT_EQ(o.text(), "") << "a formatter before any value writes nothing";
    o.force(1500);
    EXPECT_EQ(o.text(), "a1500");
    o.setFormatter(std::make_shared<Tagged>("b"));
    EXPECT_EQ(o.text(), "b1500") << "a new formatter rewrites the unchanged value at once";
    o.setFormatter(nullptr);
    EXPECT_EQ(o.text(), "1500");
    o.setValue(0.25);
    EXPECT_EQ(o.text(), "0.25");
    // The borrowed default formatter abbreviates and cuts: 2500000 is 2.5 million and shows as 2M.
    o.setFormatter(other->formatter());
    o.setValue(2500000);
    EXPECT_EQ(o.text(), "2M");
}

TYPED_TEST(OdometerTest, a_word_written_to_the_text_stays_until_the_value_changes) {
    auto& o = *this->odometer;
    o.force(10);
    o.setText("JACKPOT");
    // The amount equals the one already held, so the text is not written again and the word
    // survives.
    o.force(10);
    EXPECT_EQ(o.text(), "JACKPOT");
    o.setDuration(1);
    o.setTarget(10);
    this->seconds(1);
    EXPECT_EQ(o.text(), "JACKPOT") << "a count that changes nothing";
    o.setTarget(20);
    this->seconds(0.5);
    // Halfway through the second, the count from 10 to 20 stands a hair over 15 because of the
    // extra time in seconds(), and the default formatter cuts it to whole numbers.
    EXPECT_EQ(o.text(), "15");
}

TYPED_TEST(OdometerTest, complete_is_dispatched_at_each_end_of_a_count_without_bubbling) {
    auto& o = *this->odometer;
    o.force(0);
    o.setDuration(1);
    o.setTarget(10);
    EXPECT_TRUE(o.isPlaying());
    this->seconds(1);
    EXPECT_EQ(this->completions, 1) << "the natural end";
    o.setTarget(20);
    o.quickBang();
    EXPECT_EQ(this->completions, 2) << "a quick finish";
    o.setTarget(30);
    // Only the count towards 30 ends here. The one towards 40 has just begun and is ended by
    // force(50) below.
    o.setTarget(40);
    EXPECT_EQ(this->completions, 3) << "a new target";
    o.force(50);
    EXPECT_EQ(this->completions, 4) << "a forced amount";
    o.force(60);
    o.quickBang();
    EXPECT_EQ(this->completions, 4) << "nothing was running";
    EXPECT_EQ(this->reachedParent, 0);
}

TYPED_TEST(OdometerTest, the_members_reach_the_elements_count_engine) {
    auto& o = *this->odometer;
    const BangUp& engine = o.bangUp();
    testing::CountSounds sounds;
    o.setSoundManager(sounds.manager);
    EXPECT_EQ(engine.soundManager(), sounds.manager);
    EXPECT_EQ(o.soundManager(), sounds.manager);
    o.setIntroSound("Fanfare");
    EXPECT_EQ(engine.introSound(), "Fanfare");
    o.setTotalBetAmountProvider([] { return 50.0; });
    ASSERT_TRUE(engine.totalBetAmountProvider());
    // The bet provider and the steps have to be in place before setTarget, which picks the step
    // and takes its duration and sound.
    o.setBangups(json::parse(R"([{"soundGroup": "Big", "percentageOfBet": 2, "duration": 2}])").value);
    ASSERT_EQ(engine.steps().size(), 1u);
    o.force(100);
    // The count covers 150 - 100 = 50, which is 1 times the bet and so within the step's limit of
    // 2. The duration of 2 comes from that step, as none was set by hand.
    o.setTarget(150);  // ratio 1 to the bet of 50
    EXPECT_EQ(o.duration(), 2);
    EXPECT_EQ(engine.currentSound(), "Big");
    EXPECT_EQ(o.target(), 150);
    o.setPaused(true);
    EXPECT_TRUE(engine.isPaused());
    EXPECT_FALSE(o.isPlaying());
    o.setVisible(false);
    EXPECT_FALSE(o.DisplayObject::visible()) << "the element's own visibility";
    // The sounds object ends with this test body, but the odometer lives on until the fixture
    // goes, so the manager is detached first.
    o.setSoundManager(nullptr);
}

}  // namespace
}  // namespace lumi
