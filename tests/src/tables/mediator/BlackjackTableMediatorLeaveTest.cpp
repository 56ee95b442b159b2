// Leaving the table: at once for the lobby, or after the leave answer for the next game; a
// leave the table service refuses keeps the player at a usable table.

#include "tables/mediator/BlackjackTableMediator.h"

#include <gtest/gtest.h>

#include <functional>

#include "server/processes/PlayBlackjack.h"
#include "server/processes/PlaySlots.h"
#include "server/processes/PlayVideoPoker.h"
#include "server/processes/ShowLobbyView.h"
#include "server/service/ServiceRegistry.h"
#include "src/tables/support/TableScreenBed.h"
#include "tables/model/TableModel.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Plays a table up to a settled state, asks to leave in different ways and checks what follows.
// The leave signal tears the view down without waiting; the other ways send bj/leave, wait for its
// answer and only then put the next step in the "hidden" layer, where lastHidden() finds it.
// Requests move only when netFrame() runs, so a test decides whether an answer has arrived. A
// refused or failed leave takes neither path, and the last two tests tell those cases apart by the
// spinner.
const char* kDealt = R"([{"_type": "x.HandData", "cards": ["8s", "Kd"], "handValues": [18], "bet": 10}])";

// Compares whole lines, so a signal logged together with its values would not match its bare name.
bool has(const Lines& lines, const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

class BlackjackTableMediatorLeaveTest : public TableScreenBed {
protected:
    // The fixture is built anew for each test, so the registry is in the injector before any
    // screen opens or any next step is created.
    BlackjackTableMediatorLeaveTest() { injector->mapInstance(tables.net.registry); }

    // Seated and playing, with the first reset's readiness answered.
    void playing() {
        sit(snapshotJson(R"(["9c", "Xx"])", kDealt, "PLAY"));
        // The answer is queued before open(), because opening the screen sends the readiness
        // request it belongs to.
        tables.net.answerJson(R"({"status": "UNCHANGED"})");
        open();
        run(0.05);
        tables.netFrame();
        tables.netFrame();
        ASSERT_TRUE(mediator);
        // A request still in flight would get the next leave refused, so every test has to start
        // with the service idle.
        ASSERT_FALSE(tables.service->isProcessing());
        // A marker below any real time: a value of 0 or more later proves that leaving wrote a new
        // load start.
        loadStart->set("time", Value(-1));
        tables.take();
    }
    // Returns null for an empty layer. The callers' dynamic casts then give null as well, so a
    // missing step fails their ASSERT_TRUE instead of crashing.
    std::shared_ptr<DisplayObject> lastHidden() const {
        auto hidden = layers->getLayer("hidden");
        return hidden->numChildren() ? hidden->getChildAt(hidden->numChildren() - 1) : nullptr;
    }
    // Counts by prefix, since a sent line goes on after the path, and over the whole test, so
    // callers that leave repeatedly compare with an earlier count.
    long leavesSent() const {
        const Lines sent = tables.sent();
        return std::count_if(sent.begin(), sent.end(), [](const std::string& s) { return s.rfind("bj/leave", 0) == 0; });
    }
};

TEST_F(BlackjackTableMediatorLeaveTest, the_leave_signal_leaves_at_once_and_opens_the_lobby_without_a_section) {
    playing();
    // No answer is queued and no network frame runs before the checks, so all that follows has to
    // happen within this dispatch.
    tables.leave->dispatch();
    const Lines lines = tables.take();
    EXPECT_EQ(lines.front(), "LeaveSignal");
    EXPECT_TRUE(has(lines, "ShowSpinnerSignal"));
    EXPECT_TRUE(has(lines, "ShowLoadingViewSignal"));
    EXPECT_LT(std::find(lines.begin(), lines.end(), "ShowSpinnerSignal"), std::find(lines.begin(), lines.end(), "ShowLoadingViewSignal"));
    EXPECT_EQ(leavesSent(), 1);
    EXPECT_TRUE(view->tornDown());
    auto lobby = std::dynamic_pointer_cast<ShowLobbyView>(lastHidden());
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->section());
    // The lobby measures its load from now.
    EXPECT_GE(loadStart->get("time").asNumber().value_or(-1), 0);
    EXPECT_FALSE(mediator->processing());
    EXPECT_FALSE(tables.model->isPolling());
    EXPECT_EQ(mediator->pendingCount(), 0u);
    // The mediator is dropped at the end of the frame, not with the view's teardown, which is why
    // its state is read above this line.
    endOfFrame();
    EXPECT_FALSE(mediatorMap.mediatorOf(view));
}

TEST_F(BlackjackTableMediatorLeaveTest, the_other_ways_out_wait_for_the_leave_answer_then_take_the_next_step) {
    struct Row {
        const char* name;
        std::function<void()> ask;
        std::function<void(const std::shared_ptr<DisplayObject>&)> check;
    };
    const Row rows[] = {
        {"lobby section", [this] { goToLobby->dispatch({Value("SLOTS"), Value(12)}); },
         [](const std::shared_ptr<DisplayObject>& step) {
             auto lobby = std::dynamic_pointer_cast<ShowLobbyView>(step);
             ASSERT_TRUE(lobby);
             EXPECT_EQ(lobby->section(), std::optional<std::string>("SLOTS"));
             EXPECT_EQ(lobby->specId(), 12);
         }},
        {"tournaments", [this] { signals["GoToTournamentsSignal"]->dispatch(); },
         [](const std::shared_ptr<DisplayObject>& step) {
             auto lobby = std::dynamic_pointer_cast<ShowLobbyView>(step);
             ASSERT_TRUE(lobby);
             EXPECT_EQ(lobby->section(), std::optional<std::string>("TOURNAMENTS"));
             // A section asked for without a spec leaves the id at -1.
             EXPECT_EQ(lobby->specId(), -1);
         }},
        {"slot machine", [this] { goToGame->dispatch({Value(7), Value(3)}); },
         [](const std::shared_ptr<DisplayObject>& step) {
             auto slots = std::dynamic_pointer_cast<PlaySlots>(step);
             ASSERT_TRUE(slots);
             EXPECT_EQ(slots->specId(), 7);
             EXPECT_EQ(slots->gameId(), 3);
         }},
        {"video poker", [this] { signals["PlayVideoPokerSignal"]->dispatch({Value(9)}); },
         [](const std::shared_ptr<DisplayObject>& step) {
             auto poker = std::dynamic_pointer_cast<PlayVideoPoker>(step);
             ASSERT_TRUE(poker);
             EXPECT_EQ(poker->specId(), 9);
         }},
        {"another table", [this] { signals["PlayBlackjackSignal"]->dispatch({Value("HighRoller")}); },
         [](const std::shared_ptr<DisplayObject>& step) {
             auto table = std::dynamic_pointer_cast<PlayBlackjack>(step);
             ASSERT_TRUE(table);
             EXPECT_EQ(table->theme(), "HighRoller");
         }},
    };
    // All rows share one fixture: each seats the player again after the previous row has left, and
    // endOfFrame() lets the old screen go first.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        playing();
        const long before = leavesSent();
        tables.net.answerJson(R"({"status": "OK"})");
        row.ask();
        // take() also empties the log, so the loading view found after the answer cannot have been
        // shown before it.
        EXPECT_TRUE(has(tables.take(), "ShowSpinnerSignal"));
        EXPECT_EQ(leavesSent(), before + 1);
        // Nothing happens before the answer.
        EXPECT_FALSE(view->tornDown());
        tables.netFrame();
        tables.netFrame();
        EXPECT_TRUE(view->tornDown());
        EXPECT_TRUE(has(tables.take(), "ShowLoadingViewSignal"));
        row.check(lastHidden());
        endOfFrame();
    }
}

TEST_F(BlackjackTableMediatorLeaveTest, a_leave_refused_behind_a_request_in_flight_lowers_the_spinner_and_keeps_the_table_playing) {
    playing();
    // A hit in flight, with no answer yet.
    tables.service->hit();
    ASSERT_TRUE(tables.service->isProcessing());
    tables.take();
    goToLobby->dispatch({Value("SLOTS"), Value(-1)});
    // No network frame has run, so the refusal arrives within the dispatch and the spinner goes up
    // and down in the same call.
    const Lines lines = tables.take();
    EXPECT_TRUE(has(lines, "ShowSpinnerSignal"));
    EXPECT_TRUE(has(lines, "HideSpinnerSignal"));
    EXPECT_FALSE(has(lines, "ShowLoadingViewSignal"));
    // The spelling is the one the service logs and has to match it.
    EXPECT_TRUE(logged("MESSAGE", "SURPRESSED"));
    EXPECT_FALSE(view->tornDown());
    EXPECT_TRUE(mediator->processing());
    const int before = pumped;
    // Three frames at 60 a second must pump the model three times, which shows that the table is
    // still running after the refusal.
    run(3.0 / 60);
    EXPECT_EQ(pumped - before, 3);
}

TEST_F(BlackjackTableMediatorLeaveTest, a_leave_the_request_layer_gives_up_on_goes_to_the_critical_network_error_hook) {
    playing();
    // With no retries left, the first transport error is already final.
    tables.service->setMaxErrorRetries(0);
    tables.net.answerTransportError();
    goToLobby->dispatch({Value("SLOTS"), Value(-1)});
    for (int i = 0; i < 5; ++i) tables.netFrame();
    EXPECT_TRUE(has(tables.net.events, "hook critical"));
    // Unlike a refusal, a leave that fails this way does not lower the spinner.
    EXPECT_FALSE(has(tables.take(), "HideSpinnerSignal"));
}

}  // namespace
