/*
 * Opens a lobby with its HUD on a test bed and checks what the controls mediator shows, asks for
 * and books. Tests change shared model objects in place, then send a signal, press a button, call
 * the mediator or let time run, since the mediator re-reads the model at those moments. Outgoing
 * calls are logged as text that `only` filters, and skeletons log their animations in `played`.
 * Both logs grow through a test, so expected lists include earlier entries unless a test clears
 * them. `step(n)` advances n tenths of a second. Whatever the first start should see must be set
 * before the HUD is opened.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/MessageBoxData.h"
#include "core/record/RecordClass.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/util/PopupQueue.h"
#include "server/dataModel/Challenge.h"
#include "server/model/ExperimentModel.h"
#include "src/core/support/RecordingErrorReporter.h"
#include "src/lobby/support/LobbyHudBed.h"

namespace lumi {

// A challenge as the challenge records carry it: complete or not, and its reward until it is
// collected.
class DoneChallenge : public Challenge {
    LUMI_RECORD(DoneChallenge)
public:
    bool isComplete = false;
    Value reward;
};

// The info is a function-local static, so it is built on the first call and the same reference is
// returned afterwards. A field added to the class needs its own `.field` line here to become part
// of the record's info.
const ClassInfo& DoneChallenge::classInfo() {
    static const ClassInfo info = RecordClass<DoneChallenge>("test.DoneChallenge")
                                      .extends<Challenge>()
                                      .field("isComplete", &DoneChallenge::isComplete)
                                      .field("reward", &DoneChallenge::reward)
                                      .build();
    return info;
}

namespace testing {
namespace {

class LobbyControlsMediatorTest : public LobbyHudBed {
protected:
    // The lobby with its HUD, past the arrival's hold of the pop-up queue.
    void openPastHold() {
        openHud();
        seconds(0.4);
    }
    // True only while the view's process manager still holds an animation of this name, so an
    // animation that has finished no longer counts.
    bool tracked(const char* name) const { return hudView()->viewProcessManager()->hasAnimation(name); }
    // Falls back to -1 when the context value is no number. Real widths start at 78, so a missing
    // value cannot pass for a bar position.
    double barWidthShown() const { return hudView()->getContextValue("HourlyPrizeBarWidth").asNumber().value_or(-1); }
    // A collected challenge keeps the default `Value` as its reward, an uncollected one gets an
    // empty object. The presence of the reward is what matters, so the object needs no content.
    static std::shared_ptr<DoneChallenge> challenge(bool complete, bool collected) {
        auto c = std::make_shared<DoneChallenge>();
        c->isComplete = complete;
        if (!collected) c->reward = Value(Object::make());
        return c;
    }
};

// --- Arrival and buttons ---

TEST_F(LobbyControlsMediatorTest, the_arrival_runs_once_after_the_layout_and_the_lobbys_first_start) {
    auto view = openHud();
    auto m = hudMediator();
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->started());
    EXPECT_TRUE(m->arrivalBegun());
    EXPECT_EQ(m->listStartPosition(), 370);
    EXPECT_EQ(m->xpQueue().minimumWidth, 80);
    EXPECT_EQ(only("onRefresh"), (Lines{"onRefresh true"})) << "a player who has not seen the lobby";
    EXPECT_EQ(skeleton("DailyPrizeSkeleton").played, (Lines{"DailyPrize_Idle loop"}));
    EXPECT_EQ(skeleton("MoreGamesSkeleton").played, (Lines{"animation loop"}));
    // The lobby dispatching its first start again starts nothing new.
    view->onFirstStart();
    // Both logs still hold what the opening wrote, so a size of one means the repeated start added
    // no line.
    EXPECT_EQ(only("onRefresh").size(), 1u);
    EXPECT_EQ(skeleton("DailyPrizeSkeleton").played.size(), 1u);
}

TEST_F(LobbyControlsMediatorTest, a_player_who_has_seen_the_lobby_gets_no_tournament_refresh) {
    slotsPlayer->setHasSeenLobby(true);
    openHud();
    EXPECT_TRUE(only("onRefresh").empty());
}

// Each button is pressed twice in a row, and the second press must not add a second entry. Only
// one pop-up shows at a time, so the missions pop-up appears in the log only after the wheel's is
// done.
TEST_F(LobbyControlsMediatorTest, the_buttons_open_their_pop_ups_through_the_queue_once_for_two_presses) {
    openPastHold();
    for (const char* button : {"SuperWheelButton", "MissionsButton"}) {
        pressHud(button);
        pressHud(button);
    }
    EXPECT_EQ(only("popup"), (Lines{"popup ShowSuperWheelSignal"})) << "the super wheel shows; the challenges wait";
    ASSERT_TRUE(dones.back());
    // `dones` holds the completion callbacks of the pop-ups shown so far. Calling the last one
    // closes the current pop-up for the queue, which then shows the next.
    dones.back()->call({});
    EXPECT_EQ(only("popup"), (Lines{"popup ShowSuperWheelSignal", "popup ShowChallengesSignal"}));
    EXPECT_FALSE(popups->isInQueue("ShowChallenges") && popups->isInQueue("ShowSuperWheel"));
}

TEST_F(LobbyControlsMediatorTest, an_empty_bank_leaves_its_button_inert_until_a_purchase_fills_it) {
    auto bank = std::make_shared<BankData>();
    bank->chips = 0;
    bank->maxChips = 1000;
    // The test keeps its own pointer to the bank the player holds, so later changes to
    // `bank->chips` reach the mediator without setting the bank again.
    slotsPlayer->setChipBank(bank);
    openPastHold();
    pressHud("BankButton");
    EXPECT_TRUE(only("popup").empty());
    EXPECT_TRUE(skeleton("Bank_Icon").played.empty());

    struct Row {
        double chips;
        const char* icon;
    };
    // With a maximum of 1000, 400 chips are a partly filled bank whose icon is reset to rest, and
    // 1000 are a full one whose icon loops. Zero chips, tested above, play nothing at all.
    for (const Row& row : {Row{400, "reset"}, Row{1000, "Bank_Idle_Anim loop"}}) {
        SCOPED_TRACE(row.chips);
        bank->chips = row.chips;
        skeleton("Bank_Icon").played.clear();
        // Changing the chips alone does not refresh the button; the purchase signal makes the
        // mediator read the bank again.
        named["BankPurchasedSignal"]->dispatch();
        EXPECT_EQ(skeleton("Bank_Icon").played, (Lines{row.icon}));
        EXPECT_TRUE(hudControl("Bank_Icon")->visible());
    }
    pressHud("BankButton");
    EXPECT_EQ(only("popup"), (Lines{"popup ShowBankSignal"}));
    // The first bank pop-up has to be done before the second press, or the queue would hold on to
    // it and the count could not reach two.
    dones.back()->call({});
    pressHud("BankButton");
    EXPECT_EQ(only("popup").size(), 2u) << "one listener for many refreshes";
}

// The icon moves as soon as one challenge is incomplete or still has a reward. An empty list has
// neither, so it stays still just as a fully collected one does.
TEST_F(LobbyControlsMediatorTest, the_missions_icon_moves_unless_every_challenge_is_complete_and_collected) {
    struct Row {
        const char* label;
        std::vector<std::pair<bool, bool>> challenges;  // complete, collected
        bool moves;
    };
    const Row rows[] = {
        {"none", {}, false},
        {"three complete and collected", {{true, true}, {true, true}, {true, true}}, false},
        {"one reward left", {{true, true}, {true, false}, {true, true}}, true},
        {"one not complete", {{true, true}, {false, true}}, true},
    };
    openHud();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        slotsPlayer->dailyChallenges.clear();
        for (const auto& [complete, collected] : row.challenges)
            slotsPlayer->dailyChallenges.push_back(challenge(complete, collected));
        // Cleared before the signal so that the comparison sees this row's animation alone; a row
        // that should not move expects an empty log.
        skeleton("Missions_Icon").played.clear();
        named["CheckChallengeProgressSignal"]->dispatch();
        EXPECT_EQ(skeleton("Missions_Icon").played, row.moves ? Lines{"Missions_Idle_Anim loop"} : Lines{});
    }
}

// --- Deals and buy areas ---

TEST_F(LobbyControlsMediatorTest, a_promotions_update_that_brings_deals_switches_the_areas_without_a_new_lobby) {
    // Names the animations the bed's skeletons are to lack. It is set before the opening because
    // the deal skeletons already choose their animation then.
    skeletonsLack() = {"Deal_Idle_Anim"};
    openPastHold();
    auto view = hudView();
    // No deals: the buttons hidden, the skeletons off, the buy area and its tease.
    for (const auto& button : view->dealButtons()) EXPECT_FALSE(button->visible());
    EXPECT_EQ(skeleton("DealSkeleton0").played, (Lines{"Deal_Off_Anim once"}));
    EXPECT_TRUE(hudControl("BuyArea")->visible());
    EXPECT_FALSE(hudControl("DealArea")->visible());
    EXPECT_TRUE(tracked("BuyTease"));
    // A press on a deal button while there are no deals must have no effect, which is why the
    // promotions log is checked right after it.
    pressHud("Deal0");
    EXPECT_TRUE(only("showPromotions").empty());

    promotions->deals = true;
    // The mediator learns of the new deals from this signal. The flag set just before must already
    // be true, as the areas are switched while the signal is handled.
    named["PromotionsUpdatedSignal"]->dispatch();
    for (const auto& button : view->dealButtons()) EXPECT_TRUE(button->visible());
    // The log was not cleared, so the opening and the update together account for a single play.
    // Without an idle animation the skeleton keeps its off pose and stays visible.
    EXPECT_EQ(skeleton("DealSkeleton1").played, (Lines{"Deal_Off_Anim once"})) << "no idle animation to loop";
    EXPECT_TRUE(hudControl("DealSkeleton1")->visible());
    EXPECT_TRUE(hudControl("DealArea")->visible());
    EXPECT_FALSE(hudControl("BuyArea")->visible());
    EXPECT_TRUE(tracked("DealBuyTease"));
    EXPECT_FALSE(tracked("BuyTease"));
    pressHud("Deal1");
    EXPECT_EQ(only("showPromotions"), (Lines{"showPromotions deals"}));
}

// Without deals the off animation is wanted, and a skeleton lacking it is hidden instead. Once
// deals arrive it must be made visible again, not merely given its loop.
TEST_F(LobbyControlsMediatorTest, deal_skeletons_without_either_animation_hide_and_with_deals_loop) {
    skeletonsLack() = {"Deal_Off_Anim"};
    openHud();
    EXPECT_FALSE(hudControl("DealSkeleton0")->visible());
    skeletonsLack().clear();
    promotions->deals = true;
    named["PromotionsUpdatedSignal"]->dispatch();
    EXPECT_TRUE(hudControl("DealSkeleton0")->visible());
    // The idle loop is the only entry, which also shows that nothing was played while the off
    // animation was lacking.
    EXPECT_EQ(skeleton("DealSkeleton0").played, (Lines{"Deal_Idle_Anim loop"}));
}

// --- Level, number format and the connect offer ---

TEST_F(LobbyControlsMediatorTest, the_connect_odometer_shows_the_chips_of_the_players_variant_or_the_default) {
    struct Row {
        const char* label;
        bool dictionary;
        std::vector<std::pair<const char*, Value>> entries;
        std::vector<std::string> tags;
        double shown;
    };
    // The lookup goes from the entry of the player's variant to "default" and then to 0. A v2
    // player with only a default of 5000 gets 5000, a v1 player with both entries gets 9000, and a
    // v1 entry is ignored for a player without that tag.
    const Row rows[] = {
        // The player's tags only grow: the rows without a variant come first.
        {"no variant", true, {{"default", 5000}, {"exp.migration_chips_bonus.v1", 9000}}, {}, 5000},
        {"no default", true, {{"exp.migration_chips_bonus.v1", 9000}}, {}, 0},
        {"no dictionary", false, {}, {}, 0},
        {"a default that is no number", true, {{"default", Value("lots")}}, {}, 0},
        {"variant without an entry", true, {{"default", 5000}}, {"exp.migration_chips_bonus.v2"}, 5000},
        {"variant v1", true, {{"default", 5000}, {"exp.migration_chips_bonus.v1", 9000}}, {"exp.migration_chips_bonus.v1"}, 9000},
    };
    openHud();
    auto m = hudMediator();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The settings the mediator read at injection, changed in place.
        auto bonuses = Object::make();
        for (const auto& [key, chips] : row.entries) bonuses->set(key, chips);
        // A default `Value` stands for settings that carry no dictionary, which must give 0 and
        // not fail.
        settings->migrationChipsBonus = row.dictionary ? Value(bonuses) : Value();
        experiments->setTags(row.tags);
        // The level change serves as the trigger that recomputes the odometer. The same mediator
        // runs through the rows, so the result must not depend on a dictionary cached at
        // injection.
        m->onLevelChanged(3);
        EXPECT_EQ(hudControl<TextOdometer>("FacebookConnectOdometer")->value(), row.shown);
    }
}

TEST_F(LobbyControlsMediatorTest, a_narrow_profile_abbreviates_from_a_million_and_a_wide_one_from_a_trillion) {
    slotsPlayer->setChips(2'500'000);
    openHud();
    auto m = hudMediator();
    const auto& chips = hudControl<TextOdometer>("PlayerChips");
    // The same 2,500,000 chips are formatted under two profiles. The wide one is far below its
    // trillion limit and writes them in full; the narrow one is past its million and writes
    // 2,500,000 / 1000 as 2,500K.
    m->onDeviceProfileChanged(&DeviceProfile::DEVICE_PROFILE_WEB);
    const std::string wide = chips->text();
    m->onDeviceProfileChanged(&DeviceProfile::DEVICE_PROFILE_PHONE_43);
    const std::string narrow = chips->text();
    EXPECT_EQ(wide, "2,500,000");
    EXPECT_EQ(narrow, "2,500K");
    // One chip below the narrow limit. No profile change follows, so the new amount must be
    // formatted with the limit already in force.
    slotsPlayer->setChips(999'999);
    EXPECT_EQ(chips->text(), "999,999") << "below a million in full";
    EXPECT_NEAR(chips->width(), 400 - 155, 1e-9);
}

TEST_F(LobbyControlsMediatorTest, the_connect_offer_shows_for_a_guest_and_its_reward_only_before_a_migration) {
    struct Row {
        const char* label;
        std::string_view sn;
        double migratedTo;
        bool group, reward;
    };
    // NaN marks a player who has never migrated, and 77 is simply a number. The group depends on
    // being a guest; the reward needs a guest and NaN together, so the connected row hides it in
    // spite of its NaN.
    const Row rows[] = {{"guest", LoginModel::SN_GUEST, std::nan(""), true, true},
                        {"migrated guest", LoginModel::SN_GUEST, 77, true, false},
                        {"connected", "FACEBOOK", std::nan(""), false, false}};
    openHud();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        login->setSn(std::string(row.sn));
        slotsPlayer->migratedTo = row.migratedTo;
        hudMediator()->refreshFacebookConnect();
        EXPECT_EQ(hudControl("FacebookButtonGroup")->visible(), row.group);
        EXPECT_EQ(hudControl("FacebookRewardGroup")->visible(), row.reward);
    }
}

TEST_F(LobbyControlsMediatorTest, a_connect_holds_the_queue_until_its_box_is_pressed_and_half_a_second_passes) {
    openHud();
    auto m = hudMediator();
    m->onLoginSuccess();
    EXPECT_TRUE(popups->paused());
    ASSERT_FALSE(boxes.empty());
    const auto& box = boxes.back();
    EXPECT_EQ(box->messageBoxType, "SCROLL_TEXT");
    EXPECT_EQ(box->title, "GREAT JOB!");
    EXPECT_EQ(box->message, "YOU HAVE CONNECTED TO FACEBOOK!");
    EXPECT_EQ(box->button1Text, "OK");
    EXPECT_EQ(only("disablePlayerUpdate"), (Lines{"disablePlayerUpdate off"}));
    int challengeChecks = 0;
    // Added after the login call, so the counter sees only the challenge check that follows the
    // press.
    connections.push_back(named["CheckChallengeProgressSignal"]->add([&](const ValueList&) { ++challengeChecks; }));
    // Calling the box's first action stands for pressing OK. The half-second delay starts here and
    // not when the box opened.
    box->callbackAction1.asHost<FunctionValue>()->call({});
    step(4);
    EXPECT_TRUE(popups->paused()) << "0.4 s after the press";
    // Brings the time since the press to 0.6 s, past the 0.5 s delay. The two checks together
    // bracket the delay between 0.4 and 0.6 s.
    step(2);
    EXPECT_FALSE(popups->paused());
    EXPECT_EQ(challengeChecks, 1);
    EXPECT_EQ(only("showPromotions"), (Lines{"showPromotions login"}));
}

// The pause belongs to the lobby that made it. Removing that lobby must lift it, because the box
// that would normally end it may never be pressed.
TEST_F(LobbyControlsMediatorTest, a_lobby_removed_while_the_connect_box_waits_releases_the_queue) {
    openHud();
    hudMediator()->onLoginSuccess();
    ASSERT_TRUE(popups->paused());
    lobby->removeFromParent();
    frame();
    EXPECT_FALSE(popups->paused()) << "no later screen's pop-ups are held";
    // The box can outlive the lobby. A late press must neither pause the queue again nor open the
    // promotions, and the 0.6 s that follow would let a delayed step show itself.
    boxes.back()->callbackAction1.asHost<FunctionValue>()->call({});
    step(6);
    EXPECT_FALSE(popups->paused());
    EXPECT_TRUE(only("showPromotions").empty());
}

// --- The tick ---

TEST_F(LobbyControlsMediatorTest, player_data_refreshes_run_extra_ticks_and_leave_one_repeating_tick) {
    openHud();
    auto m = hudMediator();
    leaveRemaining(45 * 60'000);
    for (int i = 0; i < 10; ++i) named["PlayerDataCommandSignal"]->dispatch();
    // No time has passed since the signals, so the text can only come from a tick run while they
    // were handled.
    EXPECT_EQ(timerText(), "00:45:00") << "a tick at once";
    const auto& scheduler = hudView()->viewProcessManager();
    // The first removal finds the repeating tick and the second finds none, so ten signals did not
    // pile up ten repeating ticks under the same name.
    EXPECT_TRUE(scheduler->removeByName(std::string_view(LobbyControlsMediator::TICK)));
    EXPECT_FALSE(scheduler->removeByName(std::string_view(LobbyControlsMediator::TICK)));
}

TEST_F(LobbyControlsMediatorTest, the_hourly_display_follows_the_time_left) {
    struct Row {
        const char* label;
        double remainingMs;
        const char* text;
        const char* skeleton;
        double width;
    };
    // chipDripMinutes 60: the bar is 78 + f x 197 wide.
    const Row rows[] = {
        // Each row changes the skeleton: it is set only when it is not already playing that.
        {"29 minutes 59.5 seconds", 29 * 60'000.0 + 59'500, "00:29:59", "Idle_Animation_Half", 78 + 197 * (1 - 1799.5 / 3600)},
        {"45 minutes", 45 * 60'000.0, "00:45:00", "Idle_Animation_Quarter", 127.25},
        {"15 minutes", 15 * 60'000.0, "00:15:00", "Idle_Animation_Three_Quarters", 78 + 0.75 * 197},
        {"ready", 0, "COLLECT", "Bounce_Anim", 275},
    };
    openHud();
    auto m = hudMediator();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        step(3);  // the bar catches up with what is queued
        leaveRemaining(row.remainingMs);
        skeleton("HourlyPrizeSkeleton").played.clear();
        m->tick();
        EXPECT_EQ(timerText(), row.text);
        EXPECT_EQ(skeleton("HourlyPrizeSkeleton").played, (Lines{std::string(row.skeleton) + " loop"}));
        // Taken at once by an idle bar, else waiting behind the one it shows.
        const double heading = m->barValues().empty() ? barWidthShown() : m->barWidth(m->barValues().back());
        // `barValues` may still hold values waiting for the bar, so the last of them is where it
        // is heading. This is read right after the tick, which allows an exact comparison.
        EXPECT_NEAR(heading, row.width, 1e-9);
        // Shown within a frame or two, by which time a second tick may have come.
        step(2);
        // The bar gains 197 / 3600, about 0.055, per second. A further tick within these 0.2 s
        // moves it by about 0.011, which the tolerance of 0.05 allows.
        EXPECT_NEAR(barWidthShown(), row.width, 0.05);
        EXPECT_NEAR(hudControl("HourlyPrizeFill")->width(), row.width, 0.05);
    }
    // Ready: "ShowHourlyTimer" again on every tick; the skeleton is not set again.
    skeleton("HourlyPrizeSkeleton").played.clear();
    seconds(1);
    EXPECT_TRUE(tracked("ShowHourlyTimer"));
    EXPECT_TRUE(skeleton("HourlyPrizeSkeleton").played.empty());
}

TEST_F(LobbyControlsMediatorTest, a_first_visits_backdated_claim_makes_the_prize_due_30_seconds_after_the_lobby_shows) {
    // The show-lobby step backdates the claim of a first-time player by a period less 30 s.
    openHud();
    // The countdown is set after the opening, so the time the opening took does not count. After
    // 29 s about one second is left; 1.5 s more make 30.5 s and leave room for the tick that shows
    // the change.
    leaveRemaining(30'000);
    hudMediator()->tick();
    EXPECT_EQ(timerText(), "00:00:30");
    seconds(29);
    EXPECT_NE(timerText(), "COLLECT");
    seconds(1.5);
    EXPECT_EQ(timerText(), "COLLECT");
    EXPECT_EQ(skeleton("HourlyPrizeSkeleton").played.back(), "Bounce_Anim loop");
}

TEST_F(LobbyControlsMediatorTest, a_free_chip_spec_without_a_period_is_reported_once_and_shows_nothing) {
    ErrorReportingReset reset;
    auto reporter = RecordingErrorReporter::install();
    // Must be zero before the HUD opens, so that the first tick already meets it. The bar's
    // fraction divides by the period, which is why the fill is checked for NaN below.
    freeChips->chipDripMinutes = 0;
    openHud();
    // Long enough for several ticks, so a single report means that later ticks do not repeat it.
    seconds(3);
    // The bed's lobby lacks its page layouts, which it reports too: only the spec's report counts.
    int specReports = 0;
    for (const auto& r : reporter->reports)
        if (r.message.value_or("").find("FreeChipSpec") != std::string::npos) ++specReports;
    EXPECT_EQ(specReports, 1);
    EXPECT_EQ(timerText(), "0");
    EXPECT_TRUE(hudMediator()->barValues().empty());
    EXPECT_FALSE(std::isnan(hudControl("HourlyPrizeFill")->width()));
}

// --- The claim ---

TEST_F(LobbyControlsMediatorTest, a_ready_prize_is_claimed_flown_to_the_hud_and_booked_when_the_last_chip_lands) {
    openHud();
    leaveRemaining(0);
    seconds(1);
    ASSERT_EQ(timerText(), "COLLECT");
    // Taken before the press because the claim time is set locally at that moment, without waiting
    // for the server's answer.
    const double pressedAt = now();
    pressHud("HourlyPrizeButton");
    auto m = hudMediator();
    EXPECT_EQ(timerText(), "01:00:00") << "a full period at once";
    EXPECT_EQ(skeleton("HourlyPrizeSkeleton").played.back(), "Idle_Animation_Quarter loop");
    EXPECT_TRUE(m->claimInProgress());
    EXPECT_EQ(slotsPlayer->lastFreeChipsClaim->ms, pressedAt);
    EXPECT_EQ(only("fromRequests"), (Lines{"fromRequests off"}));
    EXPECT_EQ(only("claimFreeChips").size(), 1u);
    step(3);
    // A full period left means f = 0 and a width of 78. Had the countdown gone on, 0.3 s would
    // have added about 0.016, so the tight tolerance also shows that the display is frozen during
    // the claim.
    EXPECT_NEAR(hudControl("HourlyPrizeFill")->width(), 78, 1e-6);

    // A second press half a second later finds the prize not ready: only the timer shows.
    step(5);
    pressHud("HourlyPrizeButton");
    EXPECT_EQ(only("claimFreeChips").size(), 1u);
    EXPECT_TRUE(tracked("ShowHourlyTimer"));

    players->grant(5000);
    EXPECT_FALSE(m->claimInProgress());
    // The chips fly towards the new total, 10000 + 5000, and not towards the amount granted. The
    // player's own balance stays at 10000 until they land.
    ASSERT_EQ(chipSpin->totals, (std::vector<double>{15000}));
    const Point origin = hudControl("HourlyPrizeSkeleton")->localToGlobal(Point{0, 0});
    EXPECT_EQ(chipSpin->starts[0].x, origin.x);
    EXPECT_EQ(chipSpin->starts[0].y, origin.y);
    EXPECT_EQ(slotsPlayer->chips(), 10000) << "nothing booked before the chips land";
    // Landing books the chips and turns the requests' player answers back on. Until then those
    // answers are held off, so the balance changes only when the animation ends.
    chipSpin->land();
    EXPECT_EQ(slotsPlayer->chips(), 15000);
    EXPECT_EQ(only("fromRequests"), (Lines{"fromRequests off", "fromRequests on"}));
    EXPECT_TRUE(tracked("HideHourlyTimer"));
}

TEST_F(LobbyControlsMediatorTest, a_grant_that_is_no_positive_amount_books_nothing) {
    struct Row {
        const char* label;
        Value amount;
    };
    const Row rows[] = {{"null", Value::null()}, {"negative", Value(-10)}, {"not a number", Value(std::nan(""))}};
    openHud();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The rows share one lobby and one claim service, which refuses claims that come too close
        // together; 1.1 s pass before the next press.
        step(11);  // past the service's gate of the last claim
        leaveRemaining(0);
        pressHud("HourlyPrizeButton");
        // Makes sure the press really sent a claim, so that there is a callback to answer.
        ASSERT_TRUE(players->claimSuccess);
        players->answer(row.amount);
        ASSERT_EQ(chipSpin->totals.size(), 1u);
        // An unusable amount counts as nothing, leaving the total at 10000. The flight still runs,
        // and its landing ends the claim in the usual way.
        EXPECT_EQ(chipSpin->totals[0], 10000);
        chipSpin->land();
        EXPECT_EQ(slotsPlayer->chips(), 10000);
        // The size check above expects one flight per row, so this row's total must not remain for
        // the next.
        chipSpin->totals.clear();
    }
}

TEST_F(LobbyControlsMediatorTest, a_refused_claim_books_nothing_and_keeps_the_press_time) {
    openHud();
    leaveRemaining(0);
    seconds(1);
    const double pressedAt = now();
    pressHud("HourlyPrizeButton");
    seconds(1);
    EXPECT_EQ(timerText(), "01:00:00") << "the display stays frozen while the claim runs";
    // A refusal has to undo what the press set up: the claim ends, player answers are let in again
    // and the timer hides. The claim time alone stays, so the countdown goes on from the press.
    players->refuse();
    EXPECT_FALSE(hudMediator()->claimInProgress());
    EXPECT_TRUE(chipSpin->totals.empty());
    EXPECT_EQ(slotsPlayer->chips(), 10000);
    EXPECT_EQ(only("fromRequests"), (Lines{"fromRequests off", "fromRequests on"}));
    EXPECT_TRUE(tracked("HideHourlyTimer"));
    EXPECT_EQ(slotsPlayer->lastFreeChipsClaim->ms, pressedAt) << "a full period waits for the server's time";
}

TEST_F(LobbyControlsMediatorTest, a_press_before_the_prize_is_ready_shows_the_timer_for_five_seconds) {
    openHud();
    leaveRemaining(45 * 60'000);
    seconds(1);
    pressHud("HourlyPrizeButton");
    EXPECT_TRUE(only("claimFreeChips").empty());
    EXPECT_TRUE(tracked("ShowHourlyTimer"));
    step(6);  // the show animation ends
    EXPECT_FALSE(tracked("HideHourlyTimer"));
    // The five seconds start when the show animation ends, not at the press. The checks at 4.8 and
    // 5.2 s after that bracket them.
    seconds(4.8);
    EXPECT_FALSE(tracked("HideHourlyTimer")) << "4.8 s after it ended";
    seconds(0.4);
    EXPECT_TRUE(tracked("HideHourlyTimer"));
}

// With the HUD gone there is no flight whose landing could do the booking, so the grant itself
// must book the 5000 and let player answers in again.
TEST_F(LobbyControlsMediatorTest, a_claim_answered_after_the_lobby_is_gone_still_books_its_chips) {
    openHud();
    leaveRemaining(0);
    seconds(1);
    pressHud("HourlyPrizeButton");
    lobby->removeFromParent();
    frame();
    players->grant(5000);
    EXPECT_TRUE(chipSpin->totals.empty()) << "nothing flies from a HUD that is gone";
    EXPECT_EQ(slotsPlayer->chips(), 15000);
    EXPECT_FALSE(players->fromRequests) << "player answers reach the model again";
}

TEST_F(LobbyControlsMediatorTest, chips_landing_after_the_lobby_is_gone_are_still_booked) {
    openHud();
    leaveRemaining(0);
    seconds(1);
    pressHud("HourlyPrizeButton");
    players->grant(5000);
    lobby->removeFromParent();
    frame();
    // The flight began before the lobby was removed and its landing callback has to survive the
    // removal, as it is what books the chips.
    ASSERT_EQ(chipSpin->landings.size(), 1u);
    chipSpin->land();
    EXPECT_EQ(slotsPlayer->chips(), 15000);
    EXPECT_FALSE(players->fromRequests);
}

// --- The daily wheel and the music ---

TEST_F(LobbyControlsMediatorTest, the_daily_wheel_turning_due_is_asked_for_once_queued_at_the_head_and_the_music_fades) {
    dailyWheelDue(false);
    openHud();
    auto m = hudMediator();
    seconds(1);
    EXPECT_TRUE(m->musicOn());
    EXPECT_TRUE(only("dailyPrizeWheelRequest").empty());

    // The request hangs on the change from not due to due, which a tick notices. For that reason
    // the wheel starts out not due in this test.
    dailyWheelDue(true);
    seconds(1);
    EXPECT_EQ(only("dailyPrizeWheelRequest").size(), 1u);
    EXPECT_EQ(only("popup ShowDailyPrizeWheelSignal").size(), 1u);
    EXPECT_FALSE(m->musicOn());
    // Still due: queued again each tick (the queue keeps one), never asked for again.
    ASSERT_TRUE(dones.back());
    // Ends the pop-up while the wheel is still due. The next tick queues it again, which raises
    // the pop-up count to two while the request count stays at one.
    dones.back()->call({});
    seconds(1);
    EXPECT_EQ(only("dailyPrizeWheelRequest").size(), 1u);
    EXPECT_EQ(only("popup ShowDailyPrizeWheelSignal").size(), 2u);
    // On screen: not queued.
    dones.back()->call({});
    // Marks the wheel as on screen. The two seconds that follow contain ticks with the wheel still
    // due, and they must not queue it.
    interactive->set("DailySpin", Value(true));
    seconds(2);
    EXPECT_EQ(only("popup ShowDailyPrizeWheelSignal").size(), 2u);
    // Spun: the music comes back.
    dailyWheelDue(false);
    seconds(1);
    EXPECT_TRUE(m->musicOn());
}

TEST_F(LobbyControlsMediatorTest, the_daily_wheel_due_at_the_first_start_is_queued_then_and_left_to_the_wheel_screen_to_ask) {
    // Due before the lobby opens, so the mediator never sees a change from not due to due and
    // sends no request of its own.
    dailyWheelDue(true);
    openPastHold();
    EXPECT_TRUE(only("dailyPrizeWheelRequest").empty()) << "the wheel screen asks as the lobby is built";
    EXPECT_EQ(only("popup ShowDailyPrizeWheelSignal").size(), 1u) << "the first start's insertion is ignored";
    EXPECT_FALSE(hudMediator()->musicOn());
}

}  // namespace
}  // namespace testing
}  // namespace lumi
