/*
 * Plays the daily wheel through its mediator in a lobby built by the shared bed, which writes
 * sounds, requests, claims and queue steps into one log. A turn needs an answer first and then its
 * place in the queue; it opens, spins to the winning wedge, counts up the prizes, closes and
 * grants the total. The tests move time by hand in frames of a tenth of a second and compare the
 * log, the wheel's angle and the player's chips at chosen moments. Further cases cut the turn
 * short, give it a faulty answer or take parts of its bundle away.
 */
#include "lobby/mediator/dailySpin/DailySpinViewMediator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/spec/GameSettings.h"
#include "src/lobby/support/DailySpinBed.h"

namespace lumi {
namespace {

using testing::DailySpinBed;
using testing::Lines;

// Angles are in radians. With eight wedges each spans pi / 4, so the usual winner, wedge 3, ends
// at 3 * pi / 4.
constexpr double pi = std::numbers::pi;

// The log from the first line that starts with `from`.
Lines after(const Lines& log, const std::string& from) {
    Lines out;
    bool on = false;
    for (const auto& line : log) {
        // A line has to equal the text in full. Once one has matched, all the later ones are taken
        // too; without a match the result is empty.
        on = on || line == from;
        if (on) out.push_back(line);
    }
    return out;
}

// Keeps the sounds in their order but leaves out the peg ticks, whose number depends on how the
// borders fall into frames and would make exact lists impossible.
Lines soundsOf(const Lines& log) {
    Lines out;
    for (const auto& line : log)
        if (line.rfind("sound ", 0) == 0 && line != "sound OnPegTick") out.push_back(line);
    return out;
}

class DailySpinViewMediatorTest : public DailySpinBed {};

TEST_F(DailySpinViewMediatorTest, the_built_lobby_hides_the_wheel_and_asks_for_it_only_when_it_is_due) {
    struct Row {
        const char* what;
        std::optional<double> lastWheel;
        bool ftue;
        bool asks;
    };
    // The limit is 72,000,000 ms, or 20 hours: the wheel is due at exactly that age and not one
    // millisecond sooner. A player who has never spun does not ask either, and the first-time
    // experience holds back even a wheel that is due.
    const Row rows[] = {
        {"due", -72000000.0, false, true},
        {"a millisecond early", -71999999.0, false, false},
        {"never spun", std::nullopt, false, false},
        {"first-time experience", -72000000.0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The counts below read the whole log, so each row starts with an empty one.
        log.clear();
        slotsPlayer->lastPrizeWheelReward = row.lastWheel ? std::optional(Date{*row.lastWheel}) : std::nullopt;
        slotsPlayer->ftue = row.ftue;
        openWithWheel();
        ASSERT_TRUE(wheel && wheel->isLoaded());
        EXPECT_FALSE(wheel->visible());
        EXPECT_EQ(count("dailyPrizeWheelRequest"), row.asks ? 1 : 0);
        EXPECT_FALSE(wheel->closeButton()->isEnabled()) << "only once a spin has started";
        closeLobby();
    }
    // An answer after the lobby went reaches nobody.
    answerWith(answer());
    EXPECT_TRUE(lobbyErrors().empty());
}

TEST_F(DailySpinViewMediatorTest, an_answer_fills_the_wheel_the_days_and_the_context_and_replaces_the_last) {
    openWithWheel();
    auto reward = answer();
    reward->wedgeValues[7] = 1000000;
    answerWith(reward);
    step(3);
    EXPECT_EQ(wheel->getLabelFromGroup("WheelLabel", 0)->text(), "100");
    EXPECT_EQ(wheel->getLabelFromGroup("WheelLabel", 7)->text(), "1,000,000") << "grouped, no suffix";
    EXPECT_EQ(wheel->getContextValue("currentDay").asNumber(), 2);
    EXPECT_EQ(wheel->getContextValue("awardedWedge").asNumber(), 3);
    EXPECT_EQ(wheel->getContextValue("dayX").asNumber(), 200) << "today's container";
    EXPECT_EQ(wheel->getContextValue("dayY").asNumber(), 20);
    // Today is day 2, so days 0 and 1 are dimmed while today and the days to come stay at full
    // strength.
    for (int day = 0; day < DAYS; ++day) {
        SCOPED_TRACE(day);
        EXPECT_NEAR(wheel->getControlFromGroup("Day", day)->alpha(), day < 2 ? 0.5 : 1, 1e-9) << "past days dimmed";
    }
    EXPECT_EQ(wheel->getOdometerFromGroup("DaysBonusLabel", 2)->value(), 250);
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(wheel->totalBonusLabel()->duration(), 1.5);
    EXPECT_EQ(wheelMediator()->answer(), reward);

    // This answer has only four wedges, so labels 4 to 7 are not written again and label 5 keeps
    // its 600 from the first answer.
    auto later = answer(4, 1);
    later->dayValues = Value();
    answerWith(later);
    EXPECT_EQ(wheelMediator()->answer(), later);
    EXPECT_EQ(wheel->getOdometerFromGroup("DaysBonusLabel", 2)->value(), 250) << "no dayValues: left as they are";
    EXPECT_EQ(wheel->getLabelFromGroup("WheelLabel", 5)->text(), "600") << "labels past the wedges stay";
}

TEST_F(DailySpinViewMediatorTest, its_turn_without_an_answer_or_in_the_first_time_experience_passes_at_once) {
    openWithWheel();
    // A turn that cannot be played must still report itself done, or everything queued behind the
    // wheel would wait for good.
    queueWheel();
    EXPECT_EQ(count("wheel done"), 1) << "no answer yet";
    EXPECT_FALSE(wheel->visible());
    answerWith(answer());
    slotsPlayer->ftue = true;
    queueWheel();
    EXPECT_EQ(count("wheel done"), 2);
    EXPECT_FALSE(wheel->visible());
    EXPECT_FALSE(flag());
    EXPECT_TRUE(soundsOf(log).empty());
}

// The sums to keep in mind: wedge 3 pays 400 and the day 250, together 650, which takes the player
// from 10,000 to 10,650 chips.
TEST_F(DailySpinViewMediatorTest, a_full_turn_opens_spins_to_the_wedge_counts_up_closes_by_itself_and_grants) {
    openWithWheel();
    answerWith(answer());
    log.clear();
    queueWheel();
    EXPECT_TRUE(wheel->visible());
    EXPECT_TRUE(flag());
    EXPECT_EQ(log, (Lines{"sound OnShow", "music Music"}));

    // A touch while "OnShow" plays starts nothing; after it the wheel waits 2 s or a finished touch.
    touchStage(TouchPhase::Ended);
    // Half a second lets the opening finish, and the waiting time counts from there. After 19 more
    // frames 1.9 s are gone, so the spin is due on the frame after them.
    step(5);
    EXPECT_FALSE(wheelMediator()->started());
    step(19);
    EXPECT_FALSE(wheelMediator()->started()) << "1.9 s after the opening";
    touchStage(TouchPhase::Began);
    touchStage(TouchPhase::Moved);
    EXPECT_FALSE(wheelMediator()->started()) << "only a finished touch";
    int waited = 0;
    // Limited to five frames so that a wheel that never starts fails the check below instead of
    // hanging the test.
    while (!wheelMediator()->started() && waited < 5) {
        step();
        ++waited;
    }
    EXPECT_EQ(waited, 1) << "2 s after the opening";
    EXPECT_TRUE(wheel->closeButton()->isEnabled());
    EXPECT_EQ(soundsOf(after(log, "sound OnSpin")), (Lines{"sound OnSpin", "sound OnShow"}));
    EXPECT_EQ(wheelMediator()->sliceStarts().size(), 8u);

    // The spin: 7.5 s, clockwise, to 4 turns and 3/8 of one, from the frame it started on; a
    // tick per border passed, at most one a frame, the first when the wheel leaves 0.
    int frames = 1;
    // The loop above has already run the frame on which the spin began, so the count of frames
    // starts at 1 and the distance at the angle reached by then.
    double travelled = rotation(), last = rotation();
    while (!count("sound OnWheelStop") && frames < 100) {
        const int before = count("sound OnPegTick");
        step();
        ++frames;
        const int now = count("sound OnPegTick");
        EXPECT_LE(now - before, 1) << "frame " << frames;
        if (frames == 2) {
            EXPECT_EQ(now, 1) << "the wheel left 0";
        }
        double moved = rotation() - last;
        // The angle starts again from 0 after a full turn. A negative step therefore means that
        // the wheel passed that point, and one turn is added back; this holds as long as a frame
        // moves it by less than a turn.
        if (moved < 0) moved += 2 * pi;
        travelled += moved;
        last = rotation();
    }
    const int ticks = count("sound OnPegTick");
    // 7.5 s of frames of 0.1 s; the sum of the tenths may fall a sliver short of 7.5.
    EXPECT_GE(frames, 75);
    EXPECT_LE(frames, 76);
    // Four turns and three eighths: 8 * pi + 3 * pi / 4, or 8.75 * pi.
    EXPECT_NEAR(travelled, 27.488935718910690, 1e-6);
    EXPECT_NEAR(rotation(), 3 * pi / 4, 1e-9);
    // A frame that passes several borders gives a single tick, so the fast part of the spin may
    // lose a few of the 35.
    EXPECT_GE(ticks, 28);
    EXPECT_LE(ticks, 35) << "35 borders between 0 and 8 pi + 3 pi / 4";
    EXPECT_EQ(soundsOf(after(log, "sound OnWheelStop")), (Lines{"sound OnWheelStop", "sound Applause", "sound OnAccumulate3"}));

    // The wedge prize counts over 1.5 s, the day shows its award, the total counts on.
    step(8);
    // After 0.8 s of the 1.5 s the count is still under way; eight frames later it has reached the
    // wedge prize.
    EXPECT_GT(total(), 0);
    EXPECT_LT(total(), 400);
    step(8);
    EXPECT_EQ(total(), 400);
    step(6);
    EXPECT_EQ(soundsOf(after(log, "sound OnAccumulate4")), (Lines{"sound OnAccumulate4", "sound OnShow"}));
    step(16);
    // The total goes on from 400 and does not start again: 400 + 250.
    EXPECT_EQ(total(), 650);
    EXPECT_EQ(count("sound HourlyBonus"), 0);

    // 15 s later it closes by itself: the claim, the flight from the button's centre, the hide.
    step(148);
    // These two steps bracket the waiting time: the wheel is still open after 148 frames, and has
    // closed by itself within three more.
    EXPECT_EQ(count("sound HourlyBonus"), 0);
    step(3);
    ASSERT_EQ(count("sound HourlyBonus"), 1);
    // The order matters: updates of the player are held back before the claim goes out and come
    // back on only after the chips have landed, so the old balance stays until the flight ends.
    EXPECT_EQ(after(log, "sound HourlyBonus"),
              (Lines{"sound HourlyBonus", "disablePlayerUpdate on", "claim 1700000000000 without callbacks",
                     "fly 10650 from 650,520", "sound OnCollect", "fade music"}));
    EXPECT_FALSE(flag());
    EXPECT_FALSE(wheel->closeButton()->isEnabled());
    EXPECT_EQ(wheelMediator()->answer(), nullptr);
    ASSERT_TRUE(slotsPlayer->lastPrizeWheelReward);
    EXPECT_NEAR(slotsPlayer->lastPrizeWheelReward->ms, bed.scheduler->clientTime(), 100) << "now, this frame";
    EXPECT_EQ(slotsPlayer->chips(), 10000) << "booked when the chips land";
    EXPECT_TRUE(wheel->visible());
    // The queue moves on only when the wheel has finished hiding, a few frames after the claim.
    step(4);
    EXPECT_FALSE(wheel->visible());
    EXPECT_EQ(count("wheel done"), 1);
    chipSpin->land();
    EXPECT_EQ(slotsPlayer->chips(), 10650);
    EXPECT_EQ(log.back(), "disablePlayerUpdate off");
    EXPECT_TRUE(reports->reports.empty());
}

TEST_F(DailySpinViewMediatorTest, closing_during_the_spin_lands_the_wheel_skips_the_award_and_grants_the_total) {
    spinStarted(answer());
    step(20);
    press(wheel->closeButton());
    EXPECT_NEAR(rotation(), 3 * pi / 4, 1e-9) << "at its final angle";
    // The total jumps straight to 400 + 250, since no count will run any more.
    EXPECT_EQ(total(), 650);
    EXPECT_EQ(count("claim 1700000000000 without callbacks"), 1);
    const int ticks = count("sound OnPegTick");
    // Four seconds with the two already spun would not reach the spin's end, but the hiding is
    // long over, so ticks or an award would show that something still runs.
    step(40);
    EXPECT_EQ(count("sound OnPegTick"), ticks) << "ticks stopped";
    EXPECT_EQ(count("sound OnWheelStop"), 0) << "no award";
    EXPECT_EQ(count("sound OnAccumulate4"), 0);
    EXPECT_EQ(count("wheel done"), 1);
    // A second press must not claim or pay again.
    press(wheel->closeButton());
    EXPECT_EQ(count("sound HourlyBonus"), 1) << "once";
    chipSpin->land();
    EXPECT_EQ(slotsPlayer->chips(), 10650);
}

TEST_F(DailySpinViewMediatorTest, the_super_wheel_follows_right_behind_at_the_settings_level) {
    struct Row {
        int32_t showAfterLevel;  // the player is at level 1
        bool offered;
    };
    // The level has to reach the setting: at level 1 a setting of 1 offers the super wheel and a
    // setting of 2 does not.
    for (const Row row : {Row{2, false}, Row{1, true}}) {
        SCOPED_TRACE(row.showAfterLevel);
        log.clear();
        settings->showSuperWheelAfterDailyLevel = row.showAfterLevel;
        spinStarted(answer(), true);
        step(2);
        wheelMediator()->close();
        step(5);
        if (row.offered) {
            EXPECT_EQ(after(log, "wheel done"), (Lines{"wheel done", "ShowSuperWheelSignal"}));
            ASSERT_TRUE(superWheelDone);
            // The rest of the queue waits for the super wheel too, and goes on only when its
            // callback is called.
            superWheelDone->call({});
            EXPECT_EQ(log.back(), "Later");
        } else {
            EXPECT_EQ(after(log, "wheel done"), (Lines{"wheel done", "Later"}));
        }
        closeLobby();
    }
}

TEST_F(DailySpinViewMediatorTest, an_answer_without_a_winning_wedge_turns_silently_to_zero_and_pays_the_total) {
    struct Row {
        const char* what;
        int wedges;
        int32_t index;
        const char* report;  // none: the wedge fits
    };
    // The index must be from 0 up to one less than the number of wedges. With eight wedges 8 and
    // -1 are refused, and with none even 0 is; each refusal is reported once with both numbers.
    const Row rows[] = {
        {"no wedges", 0, 0, "wedgeIndex 0 of 0 wedges"},
        {"past the wedges", 8, 8, "wedgeIndex 8 of 8 wedges"},
        {"negative", 8, -1, "wedgeIndex -1 of 8 wedges"},
        {"the first of eight", 8, 0, nullptr},
        {"the only wedge", 1, 0, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        log.clear();
        reports->reports.clear();
        spinStarted(answer(row.wedges, row.index));
        // 76 frames cover the spin of 7.5 s even if the sum of the tenths falls a little short.
        step(76);
        // A wheel that stops a hair below a full turn is as good as at 0. The remainder maps such
        // an angle to a tiny negative number, where a plain comparison would see almost 2 * pi.
        EXPECT_NEAR(std::remainder(rotation(), 2 * pi), 0, 1e-9) << "wedge 0, or no wedge: angle 0";
        EXPECT_EQ(count("sound OnWheelStop"), 1);
        step(40);
        if (row.report) {
            ASSERT_EQ(reports->reports.size(), 1u);
            EXPECT_EQ(reports->reports[0].name, "Prize Wheel Answer Error");
            EXPECT_EQ(reports->reports[0].message, row.report);
            // Without a valid wedge the wheel does not turn past any border, though its stop sound
            // still comes; a valid wedge 0 also ends at 0, but after full turns with ticks.
            EXPECT_EQ(count("sound OnPegTick"), 0);
        } else {
            EXPECT_TRUE(reports->reports.empty());
            EXPECT_GT(count("sound OnPegTick"), 0);
        }
        EXPECT_EQ(total(), 650) << "a faulty wedge step counts nothing, the total all";
        wheelMediator()->close();
        EXPECT_EQ(count("fly 10650 from 650,520"), 1);
        closeLobby();
        // Set again once the lobby is closed, so that the next row's flight reaches the log as
        // well.
        IChipSpinView::setInstance(chipSpin);
    }
}

struct TuningRow {
    const char* variables;
    unsigned loops;
    double duration, start, autoClose;
};

class DailySpinTuningTest : public DailySpinBed, public ::testing::WithParamInterface<TuningRow> {};

TEST_P(DailySpinTuningTest, the_tuning_takes_its_defaults_for_absent_or_null_keys) {
    const TuningRow& row = GetParam();
    // The variables must be in place before the lobby opens, since the wheel takes them from its
    // bundle.
    wheelParts.variables = row.variables;
    openWithWheel();
    const auto t = wheelMediator()->tuning();
    EXPECT_EQ(t.spinLoops, row.loops);
    EXPECT_EQ(t.spinDuration, row.duration);
    EXPECT_EQ(t.sequenceStartTime, row.start);
    EXPECT_EQ(t.autoCloseTime, row.autoClose);
}

// An absent or null key takes its default, and so does every key when the variables are a list and
// not an object. A fraction of a loop is cut off, 2.7 to 2, and a negative count becomes 0; a
// given 0 stays 0 and does not turn into the default of 4.
INSTANTIATE_TEST_SUITE_P(
    Variables, DailySpinTuningTest,
    ::testing::Values(
        TuningRow{"{}", 4, 7.5, 2, 15},
        TuningRow{R"({"spinLoops": null, "spinDuration": null, "sequenceStartTime": null, "autoCloseTime": null})", 4, 7.5,
                  2, 15},
        TuningRow{R"({"spinLoops": 2.7, "spinDuration": 3, "sequenceStartTime": 0.5, "autoCloseTime": 4})", 2, 3, 0.5, 4},
        TuningRow{R"({"spinLoops": 0})", 0, 7.5, 2, 15}, TuningRow{R"({"spinLoops": -3})", 0, 7.5, 2, 15},
        TuningRow{"[1, 2]", 4, 7.5, 2, 15}));

TEST_F(DailySpinViewMediatorTest, no_spin_loops_still_turn_the_wheel_once) {
    wheelParts.variables = R"({"spinLoops": 0, "spinDuration": 1})";
    spinStarted(answer());
    double travelled = 0, last = rotation();
    // Twelve frames make 1.2 s, enough for the spin of one second.
    for (int i = 0; i < 12; ++i) {
        step();
        double moved = rotation() - last;
        if (moved < 0) moved += 2 * pi;
        travelled += moved;
        last = rotation();
    }
    // One whole turn is added even for a loop count of 0, so the wheel never just creeps to its
    // wedge: 2 * pi + 3 * pi / 4 is about 8.64.
    EXPECT_NEAR(travelled, 2 * pi + 3 * pi / 4, 1e-6);
}

TEST_F(DailySpinViewMediatorTest, a_bundle_without_its_opening_award_and_hiding_animations_still_runs_through) {
    // Each of the three missing animations has a step waiting for its end. If its absence did not
    // count as completed, the turn would stop there and the queue with it.
    wheelParts.animations = false;
    openWithWheel();
    answerWith(answer());
    queueWheel();
    step(25);
    EXPECT_TRUE(wheelMediator()->started()) << "the opening completed";
    step(76 + 50);
    EXPECT_EQ(total(), 650) << "the day award completed";
    // 16 s, past the 15 s after which the wheel closes by itself.
    step(160);
    EXPECT_EQ(count("sound OnCollect"), 1);
    step(2);
    EXPECT_EQ(count("wheel done"), 1) << "the hiding completed";
    EXPECT_FALSE(wheel->visible());
}

TEST_F(DailySpinViewMediatorTest, a_wheel_leaving_with_the_lobby_mid_spin_lets_the_queue_and_the_flag_go) {
    spinStarted(answer(), true);
    step(10);
    closeLobby();
    EXPECT_EQ(after(log, "wheel done"), (Lines{"wheel done", "Later"})) << "the queue goes on";
    EXPECT_FALSE(flag());
    // Ten seconds are more than the 6.5 s the spin still had to go, so a timer left running would
    // have played the stop sound by now.
    step(100);
    EXPECT_EQ(count("sound OnWheelStop"), 0) << "nothing of the gone screen runs";
    EXPECT_EQ(count("wheel done"), 1);
}

}  // namespace
}  // namespace lumi
