/*
 * Opens the lobby in a test bed, advances it in frames of 0.1 s and checks what the player meets
 * after arriving, and when: the wheel, the store, promotions, lingering rewards and the intro
 * slide. A test sets up the player first and then calls arrive(), because the arrival acts on that
 * state. From there runUntil() steps the frames, and note() turns new log lines and changes of the
 * queue's pause into timed rows, which expectTimeline() compares with the expected ones. Reward
 * claims are driven by calling the callbacks of the message boxes, and their answers are held
 * until the test gives them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/signals/ProcessDelayedEventsCommandSignal.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "core/service/NullProductStoreService.h"
#include "core/signals/ShowMultiLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/PageIndicator.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/dataModel/CompetitionPendingReward.h"
#include "server/dataModel/GameReference.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/dataModel/LevelUpPendingAward.h"
#include "server/dataModel/Login.h"
#include "server/dataModel/PlayerIdentity.h"
#include "server/dataModel/SuperWheelPendingReward.h"
#include "server/dataModel/spec/LevelSpec.h"
#include "server/model/ExperimentModel.h"
#include "server/service/IEncryptedStorage.h"
#include "src/lobby/support/LobbyHudBed.h"
#include "src/lobby/support/RewardClaimFakes.h"

namespace lumi::testing {
namespace {

// Keeps integers in a map the tests can seed and compare whole; strings and numbers are dropped on
// writing and read back as absent or 0.
class IntStorage : public IEncryptedStorage {
public:
    void clearForLogin() override {}
    void clearFacebookTokens() override {}
    void clearAll() override { ints.clear(); }
    bool hasKey(std::string_view key) override { return ints.count(std::string(key)) != 0; }
    // An absent key reads as 0, the same as a stored 0, so only hasKey tells a stored choice from
    // none.
    int32_t getInt(std::string_view key) override { return hasKey(key) ? ints[std::string(key)] : 0; }
    void setInt(std::string_view key, int32_t value) override { ints[std::string(key)] = value; }
    std::optional<std::string> getString(std::string_view) override { return std::nullopt; }
    void setString(std::string_view, std::optional<std::string_view>) override {}
    double getNumber(std::string_view) override { return 0; }
    void setNumber(std::string_view, double) override {}
    std::map<std::string, int32_t> ints;
};

// Lets a row of the timeline table say whether the products have arrived, without a real store
// behind it.
class ReadyStore : public NullProductStoreService {
public:
    bool productsReady() const override { return ready; }
    bool ready = true;
};

// One event of an arrival and the time (s) it was first seen.
struct Seen {
    double at;
    std::string what;
};

// Login time in milliseconds; plays of the last game are placed before or after it.
constexpr double kLogin = 1'700'000'000'000;

class LobbyArrivalTest : public LobbyHudBed {
protected:
    LobbyArrivalTest() {
        // The fakes are mapped in the constructor, ahead of any arrive(), so that the lobby finds
        // them when it opens.
        injector->mapInstance<IEncryptedStorage>(storage);
        injector->mapInstance<IProductStoreService>(store);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<ShowMultiLevelUpSignal>(showMulti, "ShowMultiLevelUpSignal");
        connections.push_back(showMulti->add([this](const ValueList& values) {
            const auto awards = values.empty() ? nullptr : values[0].asArray();
            // The "popup " prefix matters: isArrivalEvent() picks lines by it, and a line without
            // it would never reach the timeline.
            log.push_back("popup ShowMultiLevelUpSignal " + std::to_string(awards ? awards->dense.size() : 0));
            // A null is stored when no callback came, so dones keeps one entry for each of these
            // pop-ups; the code that closes them checks for null.
            dones.push_back(values.size() < 2 ? nullptr : values[1].asHost<FunctionValue>());
        }));
        connections.push_back(named["PlayerDataCommandSignal"]->add([this](const ValueList&) { log.push_back("PlayerDataCommandSignal"); }));
        auto levels = std::make_shared<LevelSpec>();
        levels->setId(1);
        // The steps fit the points atLevel() sets: 150 is past 100 but short of 200, giving level
        // 2, and 400 is past both steps even when they are added up (300), giving level 3.
        levels->setXpToNextLevel({0, 100, 200});
        specs->addSpec(levels);
        // By default the lobby is already known to the player, which keeps the intro slide out of
        // the tests; those about a first visit set this to false.
        slotsPlayer->setHasSeenLobby(true);
        auto login = std::make_shared<Login>();
        login->time = Date{kLogin};
        auto identity = std::make_shared<PlayerIdentity>();
        identity->setCurrentLogin(login);
        slotsPlayer->setIdentity(identity);
    }
    // The last game 101, last played that long (ms) after the login began (before it when
    // negative).
    void lastPlayed(double afterLogin) {
        slotsPlayer->lastGame = std::make_shared<GameReference>(GameReference::SLOTS_SPEC, 5, 101);
        // The key must be the id of the last game above, as the kind of arrival depends on the
        // play recorded for that very game. With 60'000 the play falls a minute after the login
        // began, with -60'000 a minute before.
        slotsPlayer->lastSpecPlays["101"] = kLogin + afterLogin;
    }
    void freshLogin() { lastPlayed(-60'000); }
    void atLevel(int level) { slotsPlayer->setXp(level <= 1 ? 0 : level == 2 ? 150 : 400); }
    // The creation time doubles as the reward's name in the claim log: rewards made at 11 and 12
    // are claimed as "claim 11 12". Give each reward of a test its own time.
    template <class R>
    std::shared_ptr<R> reward(double createdMs) {
        auto r = std::make_shared<R>();
        r->created = Date{createdMs};
        slotsPlayer->pendingRewards->push_back(r);
        return r;
    }
    void superReward(double ms, double payout) { reward<SuperWheelPendingReward>(ms)->payoutAmount = payout; }
    void adReward(double ms, int32_t chips) {
        auto grant = std::make_shared<GrantableGeneric>();
        // The grant is marked as chips, so its amount can count towards the sum shown in the box.
        grant->_type = std::string(GrantableGeneric::CHIPS_CLASS);
        grant->amount = chips;
        reward<AdViewPendingReward>(ms)->rewards.push_back(grant);
    }
    bool isArrivalEvent(const std::string& line) const {
        // rfind with position 0 matches only at the start of the line, so a prefix in the middle
        // of a line does not count.
        for (const char* prefix : {"popup ", "showPromotions", "box "})
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Frames of 0.1 s from the arrival on, writing down when each pop-up showed and when the
    // queue paused and resumed.
    void runUntil(double seconds) {
        // The time is counted from the arrival, not from the last call: runUntil(1.2) followed by
        // runUntil(2) adds 0.8 s. The small slack absorbs the rounding of repeated 0.1 steps,
        // which could otherwise cost an extra frame.
        while (clock_ < seconds - 1e-9) {
            step();
            clock_ += 0.1;
            note();
        }
    }
    void note() {
        // The pause is read before the log lines, so "resumed" comes ahead of the pop-up it let
        // through in the same frame. A pause that starts and ends within one frame leaves no row.
        if (popups->paused() != paused_) {
            paused_ = popups->paused();
            seen.push_back({clock_, paused_ ? "paused" : "resumed"});
        }
        // The index carries over between calls, so each log line is looked at once. The log must
        // therefore not be cleared after arrive(), or new lines would be skipped until it outgrew
        // the index. The size is read again on each round, so lines added by a done call below get
        // the same time.
        for (; seenLines_ < log.size(); ++seenLines_) {
            const std::string line = log[seenLines_];
            if (!isArrivalEvent(line)) continue;
            seen.push_back({clock_, line});
            // The pop-up closes as soon as it shows, so that the next one may come.
            if (closeAsShown && line.rfind("popup ", 0) == 0 && !dones.empty()) {
                auto done = dones.back();
                // The callback is taken off the list before it is called, because the call may
                // show the next pop-up, which pushes a callback of its own.
                dones.pop_back();
                if (done) done->call({});
            }
        }
    }
    // The lobby shown: its frames count as the first tenth of a second.
    void arrive() {
        openHud();
        // Opening counts as the first frame, so a queue paused by the arrival is noted at 0.1,
        // within a frame of the expected 0.
        clock_ = 0.1;
        note();
    }
    // Each expected event seen, in this order, no earlier than its time and within a frame of it.
    void expectTimeline(const std::vector<Seen>& expected) const {
        // The search starts after the previous match and skips rows not asked for, so unrelated
        // events in between do no harm. Each call starts again from the first row seen.
        std::size_t from = 0;
        for (const auto& e : expected) {
            std::size_t i = from;
            while (i < seen.size() && seen[i].what != e.what) ++i;
            ASSERT_LT(i, seen.size()) << e.what << " not seen after the previous row; seen: " << dump();
            // Events can only be seen on a frame: one due at 0.33 is noted at 0.4, which lies
            // between 0.33 and 0.43. The 1e-6 allows for rounding of the added steps.
            EXPECT_GE(seen[i].at, e.at - 1e-6) << e.what;
            EXPECT_LE(seen[i].at, e.at + 0.1 + 1e-6) << e.what;
            from = i + 1;
        }
    }
    bool sawAny(const std::string& what) const {
        for (const auto& s : seen)
            if (s.what == what) return true;
        return false;
    }
    std::string dump() const {
        std::string out;
        for (const auto& s : seen) out += std::to_string(s.at).substr(0, 4) + " " + s.what + "; ";
        return out;
    }
    // Closes the pop-up shown last and notes at once what follows, so those rows carry the current
    // time and not that of the next frame.
    void closeTopPopup() {
        ASSERT_FALSE(dones.empty());
        auto done = dones.back();
        dones.pop_back();
        if (done) done->call({});
        note();
    }
    std::shared_ptr<ui::List> list() const { return lobby->list(); }

    std::shared_ptr<IntStorage> storage = std::make_shared<IntStorage>();
    std::shared_ptr<ReadyStore> store = std::make_shared<ReadyStore>();
    // Writes each claim to the bed's log and keeps its callbacks, so that a test can look at the
    // balance before it answers with success or failure.
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<ShowMultiLevelUpSignal> showMulti = std::make_shared<ShowMultiLevelUpSignal>();
    std::vector<Seen> seen;
    // While this is false, a pop-up stays open and holds back the queue until closeTopPopup() is
    // called.
    bool closeAsShown = false;

private:
    double clock_ = 0;
    std::size_t seenLines_ = 0;
    // Starts as false, so a queue already paused at the arrival gives a "paused" row.
    bool paused_ = false;
};

// --- Kinds of arrival ---

TEST_F(LobbyArrivalTest, the_kind_of_arrival_follows_the_last_play_of_the_last_game_against_the_login) {
    using A = LobbyControlsMediator::Arrival;
    struct Row {
        const char* name;
        bool lastGame, recordedPlay, loginTime;
        double playAfterLogin;
        A kind;
    };
    // The first two rows differ only in the side of the login the play falls on. Each of the
    // others takes away one input, and any missing input gives Neither.
    const Row rows[] = {
        {"played after the login began", true, true, true, 1000, A::Return},
        {"played before the login", true, true, true, -1000, A::FreshLogin},
        {"no last game", false, true, true, 1000, A::Neither},
        {"no recorded play of it", true, false, true, 1000, A::Neither},
        {"no login time", true, true, false, 1000, A::Neither},
    };
    for (const auto& row : rows) {
        slotsPlayer->lastGame.reset();
        slotsPlayer->lastSpecPlays.clear();
        // Sets both the last game and its play; the flags below then remove what the row lacks.
        lastPlayed(row.playAfterLogin);
        if (!row.lastGame) slotsPlayer->lastGame.reset();
        if (!row.recordedPlay) slotsPlayer->lastSpecPlays.clear();
        // A reference, so that the change reaches the login the player holds.
        auto& time = slotsPlayer->identity()->currentLogin()->time;
        time = Date{kLogin};
        if (!row.loginTime) time.reset();
        EXPECT_EQ(LobbyControlsMediator::arrivalOf(slotsPlayer.get()), row.kind) << row.name;
    }
    EXPECT_EQ(LobbyControlsMediator::arrivalOf(nullptr), A::Neither);
}

// --- Timelines ---

TEST_F(LobbyArrivalTest, a_fresh_login_with_the_wheel_due_shows_it_first_then_the_promotions_and_the_lingering_rewards) {
    freshLogin();
    atLevel(2);
    dailyWheelDue(true);
    // The three rewards are of different kinds, and each kind is offered by a queue entry of its
    // own.
    superReward(1, 1500);
    adReward(2, 300);
    reward<LevelUpPendingAward>(3);
    arrive();
    EXPECT_TRUE(popups->paused());
    EXPECT_TRUE(popups->isInQueue("ShowDailyPrizeWheel"));
    // The wheel is left open here, so everything queued after it has to wait although its time has
    // passed.
    runUntil(3.5);
    expectTimeline({{0.33, "resumed"}, {0.33, "popup ShowDailyPrizeWheelSignal"}});
    EXPECT_FALSE(sawAny("popup ShowStoreSignal")) << "no store while the wheel is due";
    EXPECT_FALSE(sawAny("showPromotions login")) << "the wheel is on screen";
    for (const char* name : {"PromotionsLogin", "ShowLingeringSuperRewards", "ShowLingeringAdRewards", "ShowLevelUp"})
        EXPECT_TRUE(popups->isInQueue(name)) << name << " queued at 3.1 s";
    dailyWheelDue(false);
    // Closing notes the following events at 3.5, the time reached so far, or a frame later as the
    // queue moves on.
    closeTopPopup();
    runUntil(3.6);
    expectTimeline({{0.33, "popup ShowDailyPrizeWheelSignal"},
                    {3.5, "showPromotions login"},
                    {3.5, "box SUPER WHEEL"},
                    {3.5, "box AD REWARDS"},
                    {3.5, "popup ShowMultiLevelUpSignal 1"}});
}

// --- The intro slide ---

TEST_F(LobbyArrivalTest, a_first_time_player_new_to_the_lobby_slides_back_from_the_last_page_with_the_queue_held) {
    slotsPlayer->ftue = true;
    slotsPlayer->setHasSeenLobby(false);
    freshLogin();
    atLevel(3);
    // With one machine to a page the lobby has enough pages to slide across.
    parts.tallSlots = 1;
    arrive();
    auto hud = hudMediator();
    const int pages = lobby->pageIndicator()->pageCount();
    ASSERT_EQ(pages, 6) << "the featured page and five of one machine each";
    // The slide takes half a second for each item in the list, so its length follows the data and
    // is not fixed.
    const double d = 0.5 * list()->dataProvider()->length();
    EXPECT_TRUE(hud->introSlide());
    EXPECT_EQ(only("Funnel"), (Lines{"Funnel/ftue/lobby_slide/start/counter=1"}));
    EXPECT_TRUE(popups->paused());
    // The slide starts on the last page: with 6 pages that is five page widths along, rounded
    // down.
    EXPECT_DOUBLE_EQ(list()->horizontalScrollPosition(), std::floor(lobby->pageWidth() * (pages - 1.0)));
    EXPECT_FALSE(lobby->leftButton()->visible());
    EXPECT_FALSE(lobby->rightButton()->visible());
    ASSERT_TRUE(list()->throwEase());
    EXPECT_EQ(*list()->throwEase(), Ease::linear());
    const double start = list()->horizontalScrollPosition();

    runUntil(0.2);
    // Paging is switched off during the slide, so the list can pass between pages evenly.
    EXPECT_FALSE(list()->snapToPages());
    runUntil(0.1 + d / 2 + 0.05);
    const double halfway = list()->horizontalScrollPosition();
    EXPECT_LT(halfway, start) << "scrolling back";
    EXPECT_GT(halfway, 370);
    // The scroll is over by now but the half second after it is not, so the position is final
    // while the queue is still held.
    runUntil(0.1 + d + 0.3);
    EXPECT_NEAR(list()->horizontalScrollPosition(), 370, 1e-6);
    EXPECT_TRUE(popups->paused()) << "half a second's settling after the scroll";
    EXPECT_TRUE(popups->isInQueue("PromotionsLogin")) << "queued at 3.1 s, waiting for the slide";
    runUntil(0.1 + d + 0.6);
    // The slide starts at 0.1, takes 3 s for six items and settles for 0.5, which gives 3.6. The
    // login promotions, queued earlier, come in the same frame as the release.
    expectTimeline({{0, "paused"}, {3.6, "resumed"}, {3.6, "showPromotions login"}});
    EXPECT_FALSE(sawAny("popup ShowStoreSignal")) << "no store in the first-time experience";
    EXPECT_EQ(only("Funnel"), (Lines{"Funnel/ftue/lobby_slide/start/counter=1", "Funnel/ftue/lobby_slide/end/counter=1"}));
    EXPECT_EQ(storage->ints, (std::map<std::string, int32_t>{{"pushNotesAllowed", 1}}));
    EXPECT_TRUE(slotsPlayer->hasSeenLobby());
    EXPECT_FALSE(hud->introSlide());
    EXPECT_FALSE(list()->throwEase()) << "the kit's default again, none having been saved";
    EXPECT_FALSE(list()->snapToPages()) << "snapping only on the web";
}

TEST_F(LobbyArrivalTest, the_intro_tag_alone_slides_without_an_end_statistic_and_a_stored_choice_is_kept) {
    slotsPlayer->setHasSeenLobby(false);
    slotsPlayer->experimentModel()->setTags({"exp.lobby_intro_slide.v1"});
    storage->ints["pushNotesAllowed"] = 0;
    useWebProfile();
    arrive();
    EXPECT_TRUE(hudMediator()->introSlide());
    // One frame beyond the half second of settling, so the slide has fully ended.
    runUntil(0.1 + 0.5 * list()->dataProvider()->length() + 0.6);
    EXPECT_EQ(only("Funnel"), (Lines{"Funnel/ftue/lobby_slide/start/counter=1"}));
    EXPECT_EQ(storage->ints["pushNotesAllowed"], 0);
    EXPECT_TRUE(slotsPlayer->hasSeenLobby());
    EXPECT_FALSE(popups->paused());
    EXPECT_TRUE(list()->snapToPages()) << "a web profile snaps to pages again";
    EXPECT_FALSE(lobby->leftButton()->visible()) << "on the first page";
    EXPECT_TRUE(lobby->rightButton()->visible());
}

TEST_F(LobbyArrivalTest, a_plain_start_forces_the_start_position_and_a_similar_tag_gets_no_slide) {
    slotsPlayer->setHasSeenLobby(false);
    // Differs from the tag that slides only in its last character, so the tag has to match as a
    // whole.
    slotsPlayer->experimentModel()->setTags({"exp.lobby_intro_slide.v2"});
    arrive();
    EXPECT_FALSE(hudMediator()->introSlide());
    EXPECT_TRUE(only("Funnel").empty());
    EXPECT_DOUBLE_EQ(list()->minHorizontalScrollPosition(), 370);
    EXPECT_DOUBLE_EQ(list()->horizontalScrollPosition(), 370);
    EXPECT_FALSE(list()->snapToPages());
    runUntil(0.4);
    // With no slide to wait for, the queue is released at 0.33 as on any other arrival.
    expectTimeline({{0, "paused"}, {0.33, "resumed"}});
    EXPECT_TRUE(slotsPlayer->hasSeenLobby());
    EXPECT_TRUE(storage->ints.empty()) << "not a first-time player";
}

TEST_F(LobbyArrivalTest, a_lobby_removed_during_the_hold_releases_the_queue_and_runs_nothing_later) {
    slotsPlayer->ftue = true;
    slotsPlayer->setHasSeenLobby(false);
    arrive();
    // A plain arrival would have released the queue by now; that it is still paused shows that the
    // slide holds it.
    runUntil(0.5);
    ASSERT_TRUE(popups->paused());
    lobby->removeFromParent();
    frame();
    EXPECT_FALSE(popups->paused());
    // Runs far past the end of the slide and the time of the promotions, so a timer that outlived
    // the lobby would show up.
    runUntil(12);
    EXPECT_FALSE(popups->paused());
    EXPECT_FALSE(sawAny("showPromotions login"));
    EXPECT_FALSE(slotsPlayer->hasSeenLobby()) << "the slide never ended";
}

// --- Lingering rewards ---

TEST_F(LobbyArrivalTest, lingering_super_wheel_rewards_open_one_box_with_their_sum_and_one_claim_for_all) {
    freshLogin();
    superReward(11, 1500);
    superReward(12, 2500);
    // A reward of another kind lies in the same inbox, to show that the sum and the claim take in
    // super wheel rewards alone.
    reward<CompetitionPendingReward>(13)->payout = 900;
    closeAsShown = true;
    arrive();
    runUntil(1.2);
    ASSERT_EQ(boxes.size(), 1u) << "the competition reward opens nothing";
    const auto box = boxes[0];
    EXPECT_EQ(box->messageBoxType, "STORE_CONFIRMATION");
    EXPECT_EQ(box->title, "SUPER WHEEL");
    EXPECT_EQ(box->message, "YOU WON");
    EXPECT_EQ(box->button1Text, "COLLECT");
    EXPECT_DOUBLE_EQ(box->chipsAmount, 4000);
    EXPECT_FALSE(popups->isInQueue("ShowLingeringSuperRewards")) << "done at once";
    EXPECT_TRUE(only("claim").empty()) << "nothing is claimed before the chips land";
    // This callback stands for the chips landing. Calling it twice must still give one claim.
    box->callbackAction3.asHost<FunctionValue>()->call({});
    box->callbackAction3.asHost<FunctionValue>()->call({});
    EXPECT_EQ(only("claim"), (Lines{"claim 11 12 with callbacks"})) << "one claim for both, once";
    EXPECT_EQ(slotsPlayer->pendingRewards->size(), 1u) << "the competition reward stays";
    EXPECT_DOUBLE_EQ(slotsPlayer->chips(), 10000) << "booked on the answer";
    // The answer books the sum, 10000 + 4000, lets player updates through again and asks for fresh
    // player data.
    viral->success({});
    EXPECT_EQ(only("disablePlayerUpdate"), (Lines{"disablePlayerUpdate off"}));
    EXPECT_EQ(only("PlayerDataCommandSignal"), (Lines{"PlayerDataCommandSignal"}));
    EXPECT_DOUBLE_EQ(slotsPlayer->chips(), 14000);
}

TEST_F(LobbyArrivalTest, a_refused_lingering_claim_still_books_and_asks_for_the_servers_figures) {
    // This is a return from a game and not a fresh login; lingering rewards are offered on both.
    lastPlayed(60'000);
    adReward(21, 700);
    adReward(22, 300);
    arrive();
    runUntil(1.2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->title, "AD REWARDS");
    EXPECT_EQ(boxes[0]->message, "YOU RECEIVED");
    EXPECT_DOUBLE_EQ(boxes[0]->chipsAmount, 1000);
    boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
    // A refusal ends like a success: 700 + 300 are added to the 10000, and the rewards do not go
    // back to the inbox.
    viral->failure({});
    EXPECT_EQ(only("PlayerDataCommandSignal"), (Lines{"PlayerDataCommandSignal"}));
    EXPECT_DOUBLE_EQ(slotsPlayer->chips(), 11000);
    EXPECT_TRUE(slotsPlayer->pendingRewards->empty());
}

TEST_F(LobbyArrivalTest, sums_beyond_32_bits_are_shown_and_booked_whole) {
    freshLogin();
    // Each payout fits a signed 32-bit integer, whose limit is 2,147,483,647, but their sum of
    // 3,500,000,000 does not; the sum and the balance are therefore compared as doubles.
    superReward(31, 2'000'000'000);
    superReward(32, 1'500'000'000);
    arrive();
    runUntil(1.2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0]->chipsAmount, 3'500'000'000.0);
    boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
    viral->success({});
    EXPECT_DOUBLE_EQ(slotsPlayer->chips(), 3'500'010'000.0);
}

TEST_F(LobbyArrivalTest, both_boxes_are_asked_for_in_turn_and_an_unlanded_one_leaves_its_rewards_in_the_inbox) {
    freshLogin();
    // The ad reward enters the inbox first, yet the super wheel box is expected first: the order
    // goes by kind, not by place in the inbox.
    adReward(41, 500);
    superReward(42, 800);
    reward<LevelUpPendingAward>(43);
    reward<LevelUpPendingAward>(44);
    closeAsShown = true;
    arrive();
    runUntil(1.2);
    expectTimeline({{1.1, "showPromotions login"},
                    {1.1, "box SUPER WHEEL"},
                    {1.1, "box AD REWARDS"},
                    {1.1, "popup ShowMultiLevelUpSignal 2"}});
    // Only the first box lands its chips. Of the four rewards three remain: the ad reward and the
    // two level-ups.
    boxes[0]->callbackAction3.asHost<FunctionValue>()->call({});
    EXPECT_EQ(only("claim"), (Lines{"claim 42 with callbacks"}));
    EXPECT_EQ(slotsPlayer->pendingRewards->size(), 3u) << "the ad reward waits for the next arrival";
}

TEST_F(LobbyArrivalTest, rewards_waiting_for_the_lobby_join_the_inbox_before_it_is_walked) {
    auto release = std::make_shared<ProcessDelayedEventsCommandSignal>();
    // The signal is mapped before the model is injected, since the model gets hold of it through
    // the injector.
    injector->mapInstance<ProcessDelayedEventsCommandSignal>(release);
    auto delayed = std::make_shared<DelayedEventsModel>();
    delayed->inject(*injector);
    injector->mapInstance<DelayedEventsModel>(delayed);
    // The command's part: each released notification puts its reward in the inbox.
    // (held weakly: the model holds the signal)
    connections.push_back(release->add([this, weak = std::weak_ptr<DelayedEventsModel>(delayed)](const ValueList& values) {
        const auto flags = static_cast<uint32_t>(values[0].asNumber().value_or(0));
        log.push_back("release " + std::to_string(flags));
        auto model = weak.lock();
        // The loop ends when the model has no more events for these flags, or at the first event
        // of another type, as the cast then gives null.
        while (auto event = std::dynamic_pointer_cast<PendingRewardNotification>(model->getNextDelayedEvent(flags)))
            slotsPlayer->pendingRewards->push_back(event->pendingReward);
    }));
    auto won = std::make_shared<SuperWheelPendingReward>();
    won->created = Date{61};
    won->payoutAmount = 700;
    auto notice = std::make_shared<PendingRewardNotification>();
    notice->pendingReward = won;
    // Added before the arrival, so the reward can reach the box only if the release comes before
    // the inbox is searched.
    delayed->addDelayedEvent(notice);
    freshLogin();
    arrive();
    runUntil(1.2);
    EXPECT_EQ(only("release"), (Lines{"release 512"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(boxes[0]->chipsAmount, 700);
}

TEST_F(LobbyArrivalTest, a_connect_offers_the_lingering_rewards_after_its_box) {
    freshLogin();
    superReward(51, 600);
    closeAsShown = true;
    arrive();
    runUntil(1.2);
    ASSERT_EQ(boxes.size(), 1u);
    // A successful login opens a box of its own, which is now the last in the list; its first
    // button leads on to the rewards.
    hudMediator()->onLoginSuccess();
    boxes.back()->callbackAction1.asHost<FunctionValue>()->call({});
    runUntil(2);
    ASSERT_EQ(only("box SUPER WHEEL").size(), 2u) << "the reward, still not claimed, offered again";
    EXPECT_DOUBLE_EQ(boxes.back()->chipsAmount, 600);
}

// One arrival without the daily wheel: when the store and the promotions come, or that they
// do not.
struct TimelineRow {
    const char* name;
    double lastPlay;  // ms after the login began; NaN: no last game
    int level;
    bool productsReady;
    bool ftue;
    int32_t storeLevel;
    std::vector<Seen> timeline;
    // Says whether the store may show at all, because a timeline lists what must appear and cannot
    // rule anything out.
    bool store;
};

class ArrivalTimelineTest : public LobbyArrivalTest, public ::testing::WithParamInterface<TimelineRow> {};

TEST_P(ArrivalTimelineTest, the_store_and_the_promotions_wait_their_time_for_each_kind_of_arrival) {
    const TimelineRow& row = GetParam();
    // NaN leaves the player without a last game, which is the arrival that is neither a login nor
    // a return.
    if (!std::isnan(row.lastPlay)) lastPlayed(row.lastPlay);
    atLevel(row.level);
    store->ready = row.productsReady;
    slotsPlayer->ftue = row.ftue;
    settings->showStoreOnLoginLevel = row.storeLevel;
    // Without this the store would stay open and hold back the promotions queued behind it.
    closeAsShown = true;
    arrive();
    EXPECT_TRUE(popups->paused());
    runUntil(2);
    expectTimeline(row.timeline);
    EXPECT_EQ(sawAny("popup ShowStoreSignal"), row.store) << dump();
    // A comparison with NaN is false, so the arrival of neither kind counts as not being back and
    // expects the login promotions.
    const bool back = row.lastPlay > 0;
    EXPECT_EQ(sawAny("showPromotions login"), !back) << dump();
    EXPECT_EQ(sawAny("showPromotions return_to_lobby with the bust check"), back) << dump();
}

const double kNoGame = std::nan("");
const Seen kResumed{0.33, "resumed"};
// The same time holds whether or not the store came first, as the store closes as soon as it
// shows.
const Seen kLoginPromotions{1.1, "showPromotions login"};

// The first row meets every condition for the store: a fresh login, level 2 against a store level
// of 2, products ready and no first-time experience. Each later row fails one of them; a store
// level of 3, for example, shuts out a player at level 2. On a return from a game the promotions
// are a different call and come at 1.0. The row's name becomes part of the test's name, so it may
// hold only letters, digits and underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, ArrivalTimelineTest,
    ::testing::Values(
        TimelineRow{"fresh_login", -60'000, 2, true, false, 2, {kResumed, {1.0, "popup ShowStoreSignal"}, kLoginPromotions}, true},
        TimelineRow{"fresh_login_at_level_1", -60'000, 1, true, false, 2, {kResumed, kLoginPromotions}, false},
        TimelineRow{"fresh_login_below_a_raised_store_level", -60'000, 2, true, false, 3, {kResumed, kLoginPromotions}, false},
        TimelineRow{"fresh_login_before_the_products_are_ready", -60'000, 3, false, false, 2, {kResumed, kLoginPromotions}, false},
        TimelineRow{"fresh_login_in_the_first_time_experience", -60'000, 3, true, true, 2, {kResumed, kLoginPromotions}, false},
        TimelineRow{"return_from_a_game", 60'000, 3, true, false, 2,
                    {kResumed, {1.0, "showPromotions return_to_lobby with the bust check"}}, false},
        TimelineRow{"neither_kind", kNoGame, 3, true, false, 2, {kResumed, kLoginPromotions}, false}),
    [](const ::testing::TestParamInfo<TimelineRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumi::testing
