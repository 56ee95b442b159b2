/*
 * Checks the tournament service against a scripted transport. A test first sets the next answer on
 * the bed, then asks for a list, then runs frames so that the answer is read and a callback runs,
 * which leaves its name in bed.events. The service keeps an available and a current list but has
 * one request at a time between them, so a test must finish one request before it expects another
 * to be sent. An OK answer the mapper can read replaces the list that was asked for, and other
 * answers leave both lists as they were.
 */
#include "extras/service/SlotsTournamentsService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/util/Nop.h"
#include "extras/util/ExtrasClasses.h"
#include "slots/dataModel/GameList.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/ServiceTestBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

using Events = std::vector<std::string>;

class SlotsTournamentsServiceTest : public ::testing::Test {
protected:
    // The game and player records must be known to the shared registry before an answer arrives,
    // or the mapper has no classes to build the list from.
    SlotsTournamentsServiceTest() {
        registerSlotsClasses(ClassRegistry::shared());
        registerExtrasClasses(ClassRegistry::shared());
    }

    bool saw(const std::string& event) const {
        return std::find(bed.events.begin(), bed.events.end(), event) != bed.events.end();
    }
    // One frame to take in the answer and one to run the callback, with one to spare, so tests
    // need not know on which frame the result arrives.
    void frames() {
        for (int i = 0; i < 3; ++i) bed.frame();
    }
    // Gives null unless the latest success call carried exactly one argument, so comparing it with
    // the stored list also checks the shape of the call.
    std::shared_ptr<GameList> lastSuccessList() const {
        if (bed.successArgs.empty() || bed.successArgs.back().size() != 1) return nullptr;
        return bed.successArgs.back()[0].asHost<GameList>();
    }
    void ask(bool available, ServiceCallback success, ServiceCallback failure) {
        if (available) service.getAvailableTournaments(std::move(success), std::move(failure));
        else service.getCurrentTournaments(std::move(success), std::move(failure));
    }

    // Declared before the service, which is built from its dependencies and is destroyed before
    // it.
    ServiceTestBed bed;
    SlotsTournamentsService service{bed.dependencies()};
};

// The players are out of order on purpose. Two share place 2 with the ids "10" and "9", which sort
// one way as text and the other way as numbers, and the second game has neither players nor an end
// time.
constexpr const char* TWO_GAMES = R"({"status":"OK","games":[
    {"gameId":41,"gameSpecId":3,"humanPlayerCount":3,"tournamentEnd":1700000600000,"players":[
        {"playerId":"10","place":2,"payout":50},{"playerId":"9","place":2,"payout":50},
        {"playerId":"77","place":1,"payout":900}]},
    {"gameId":40,"gameSpecId":3,"humanPlayerCount":0,"players":[]}]})";

}  // namespace

TEST_F(SlotsTournamentsServiceTest, both_lists_post_their_path_with_only_the_request_layers_own_body) {
    // What the request layer sends for a request without fields of its own.
    auto plain = bed.makeService();
    bed.answerJson(R"({"status":"FAIL"})");
    plain->request("slots/tournaments/available");
    // This body is taken as the reference, so the test does not spell out what the request layer
    // adds by itself. It only requires the two list calls to add nothing more.
    const std::string placeholder = bed.sentBody(0);
    bed.frame();

    struct Row {
        bool available;
        const char* url;
    };
    const Row rows[] = {{true, "http://game.test/slots/tournaments/available"},
                        {false, "http://game.test/slots/tournaments/current"}};
    // Starts at 1 for the plain request above. Each row raises it in its assertion, so sent - 1 is
    // the index of the newest request: 1 for the first row and 2 for the second.
    std::size_t sent = 1;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        bed.answerJson(R"({"status":"FAIL"})");
        ask(row.available, {}, {});
        ASSERT_EQ(bed.sentCount(), ++sent);
        EXPECT_EQ(bed.sentUrl(sent - 1), row.url);
        EXPECT_EQ(bed.transport->sent()[sent - 1].method, "POST");
        EXPECT_EQ(bed.sentBody(sent - 1), placeholder);
        // Lets the answer finish the request. While it was still open, the next row would be
        // refused and send nothing.
        frames();
    }
}

TEST_F(SlotsTournamentsServiceTest, the_two_lists_share_one_request_slot_and_a_refusal_fails_inside_the_call) {
    // The first request stays open for the whole test, so each later call meets a busy service.
    bed.answerNever();
    EXPECT_FALSE(service.alreadyAsking());
    service.getAvailableTournaments(bed.success("available"), bed.failure("available"));
    EXPECT_TRUE(service.alreadyAsking());
    service.getCurrentTournaments(bed.success("current"), bed.failure("current"));
    service.getAvailableTournaments(bed.success("again"), bed.failure("again"));
    EXPECT_EQ(bed.events, (Events{"failure current", "failure again"})) << "inside the calls";
    service.getCurrentTournaments();  // without functions: silent
    // The refused calls sent nothing, and the request in progress still carries the path of the
    // first one.
    EXPECT_EQ(bed.sentCount(), 1u);
    EXPECT_EQ(service.currentRequest(), "slots/tournaments/available");
}

TEST_F(SlotsTournamentsServiceTest, a_halted_service_refuses_both_lists_at_once_without_a_request) {
    // With this set, both calls end in their failure function before they return, so no frame is
    // needed and the transport sees nothing.
    service.halt = true;
    service.getAvailableTournaments(bed.success("a"), bed.failure("a"));
    service.getCurrentTournaments(bed.success("c"), bed.failure("c"));
    EXPECT_EQ(bed.events, (Events{"failure a", "failure c"}));
    EXPECT_EQ(bed.sentCount(), 0u);
}

TEST_F(SlotsTournamentsServiceTest, the_status_decides_what_is_stored_and_which_function_runs_on_the_next_frame) {
    struct Row {
        const char* what;
        std::string answer;
        // An empty list of events means that neither function runs. That is expected for
        // UNCHANGED, RETRY and a missing status, which are logged with the raw answer instead.
        Events events;
        bool stored;
        std::size_t games;
        bool logged;
    };
    const Row rows[] = {
        {"OK with games", TWO_GAMES, {"success s"}, true, 2, false},
        {"OK with an empty list", R"({"status":"OK","games":[]})", {"success s"}, true, 0, false},
        {"OK without games", R"({"status":"OK"})", {"success s"}, true, 0, false},
        {"FAIL", R"({"status":"FAIL","games":[]})", {"failure s"}, false, 0, false},
        {"UNCHANGED", R"({"status":"UNCHANGED","games":[]})", {}, false, 0, true},
        {"RETRY", R"({"status":"RETRY"})", {}, false, 0, true},
        {"no status", R"({"games":[]})", {}, false, 0, true},
    };
    // The lists are not reset between rows, so after the first stored answer each row has an older
    // list to compare with. In the second round the available list from the first is still held,
    // which gives the check of the other list something real to protect.
    for (const bool available : {true, false}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (available ? " (available)" : " (current)"));
            bed.events.clear();
            bed.successArgs.clear();
            bed.log->lines.clear();
            // Copies of the shared pointers, taken before the request, so the comparisons below
            // can tell a replaced list from one that was kept.
            const auto heldAvailable = service.availableTournaments();
            const auto heldCurrent = service.currentTournaments();
            const double heldAge = heldAvailable ? heldAvailable->age.ms : -1;
            // Moves the clock by a second so that a fresh list gets an age its predecessor cannot
            // have. The age check below would otherwise pass on a stale value.
            bed.clock->advance(1000);
            bed.answerJson(row.answer);
            ask(available, bed.success("s"), bed.failure("s"));
            // Only takes in the answer. The callback waits for the next frame, so the event list
            // must still be empty here.
            bed.http->poll();
            EXPECT_TRUE(bed.events.empty()) << "nothing before the next frame";
            frames();
            EXPECT_EQ(bed.events, row.events);
            EXPECT_EQ(bed.log->has("ERROR " + row.answer), row.logged);
            EXPECT_FALSE(service.alreadyAsking());
            const auto& mine = available ? service.availableTournaments() : service.currentTournaments();
            const auto& other = available ? service.currentTournaments() : service.availableTournaments();
            EXPECT_EQ(other, available ? heldCurrent : heldAvailable) << "the other list is untouched";
            if (row.stored) {
                ASSERT_TRUE(mine);
                EXPECT_NE(mine, available ? heldAvailable : heldCurrent) << "a new object";
                EXPECT_EQ(lastSuccessList(), mine) << "the stored list is handed on";
                EXPECT_EQ(mine->games.size(), row.games);
                EXPECT_EQ(mine->age, Date{static_cast<double>(bed.clock->wallClockMs())});
            } else {
                EXPECT_EQ(mine, available ? heldAvailable : heldCurrent);
                // The same pointer alone would not show that the list was given a new age in
                // place, so the age is compared as well.
                if (available && heldAvailable) {
                    EXPECT_EQ(heldAvailable->age.ms, heldAge);
                }
            }
        }
    }
}

TEST_F(SlotsTournamentsServiceTest, games_keep_the_answer_order_and_players_are_ordered_by_place_then_numeric_id) {
    bed.answerJson(TWO_GAMES);
    service.getAvailableTournaments();
    frames();
    const auto list = service.availableTournaments();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->games.size(), 2u);
    EXPECT_EQ(list->games[0]->gameId, 41);
    EXPECT_EQ(list->games[1]->gameId, 40);
    EXPECT_EQ(list->games[0]->humanPlayerCount, 3);
    ASSERT_TRUE(list->games[0]->tournamentEnd);
    EXPECT_EQ(list->games[0]->tournamentEnd->ms, 1700000600000.0);
    std::vector<std::string> ids;
    for (const auto& player : list->games[0]->players) ids.push_back(player->playerId);
    // Place 1 comes first, then the tie on place 2 is settled by number: 9 before 10, although
    // "10" comes before "9" as text.
    EXPECT_EQ(ids, (std::vector<std::string>{"77", "9", "10"}));
    EXPECT_FALSE(service.currentTournaments());
}

TEST_F(SlotsTournamentsServiceTest, an_answer_the_mapper_cannot_read_is_reported_and_changes_nothing) {
    // A good list is stored first, so that changing nothing means keeping this very object and not
    // just staying empty.
    bed.answerJson(TWO_GAMES);
    service.getCurrentTournaments();
    frames();
    const auto held = service.currentTournaments();
    ASSERT_TRUE(held);
    // Three kinds of unreadable list: an object where an array belongs, a number in place of a
    // game, and a null after a valid game. The last shows that the readable part is not stored on
    // its own.
    const std::string bad[] = {R"({"status":"OK","games":{"gameId":1}})", R"({"status":"OK","games":[7]})",
                               R"({"status":"OK","games":[{"gameId":1},null]})"};
    for (const auto& answer : bad) {
        SCOPED_TRACE(answer);
        bed.events.clear();
        bed.answerJson(answer);
        service.getCurrentTournaments(bed.success("c"), bed.failure("c"));
        frames();
        EXPECT_TRUE(bed.events.empty());
        EXPECT_EQ(service.currentTournaments(), held);
        EXPECT_FALSE(service.alreadyAsking());
        // Either place will do, the log or the error reports. The check fails only when both are
        // empty.
        EXPECT_FALSE(bed.log->lines.empty() && bed.errors->reports.empty()) << "reported";
    }
}

TEST_F(SlotsTournamentsServiceTest, a_failed_sit_ages_the_available_list_to_the_epoch) {
    service.expireAvailableTournaments();  // nothing held yet: nothing to do
    EXPECT_FALSE(service.availableTournaments());
    // An OK answer without games still stores an empty list, which is all that is needed to have
    // an age to change.
    bed.answerJson(R"({"status":"OK"})");
    service.getAvailableTournaments();
    frames();
    bed.answerJson(R"({"status":"OK"})");
    service.getCurrentTournaments();
    frames();
    ASSERT_TRUE(service.availableTournaments());
    const double currentAge = service.currentTournaments()->age.ms;
    // Only the age changes. The list itself stays held, and the current list keeps the age read
    // just before.
    service.expireAvailableTournaments();
    EXPECT_EQ(service.availableTournaments()->age, Date{0});
    EXPECT_EQ(service.currentTournaments()->age.ms, currentAge);
}

TEST_F(SlotsTournamentsServiceTest, a_final_failure_runs_a_real_failure_function_else_the_critical_path) {
    // Without retries the first 502 is already the final failure, so a few frames are enough to
    // see how it is handled.
    service.setMaxErrorRetries(0);
    bed.answerStatus(502);
    service.getAvailableTournaments(bed.success("a"), bed.failure("a"));
    frames();
    EXPECT_TRUE(saw("failure a"));
    EXPECT_FALSE(saw("hook critical"));

    // Passing nop must count as passing no failure function at all. Both rounds therefore have to
    // reach the critical hook, unlike the request above, whose own function took the failure.
    for (const bool withNop : {false, true}) {
        SCOPED_TRACE(withNop ? "nop" : "none");
        bed.events.clear();
        bed.registry->startAllServices();
        bed.answerStatus(502);
        if (withNop) service.getCurrentTournaments(bed.success("c"), nop);
        else service.getCurrentTournaments();
        frames();
        EXPECT_TRUE(saw("hook critical"));
        EXPECT_FALSE(saw("failure c") || saw("success c"));
    }
}
