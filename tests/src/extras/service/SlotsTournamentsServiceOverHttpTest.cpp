// The tournament listing on real sockets against the local game server: a demo game open at
// the tournament machine before the player sits, the player's own game in both lists after a
// sit, and its result as a player event once it has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/record/ClassRegistry.h"
#include "extras/service/SlotsTournamentsService.h"
#include "extras/util/ExtrasClasses.h"
#include "platform/http/CurlHttpTransport.h"
#include "core/model/PlayerEventModel.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "slots/dataModel/GameList.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/LocalGameServer.h"
#include "src/server/support/OverHttp.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

// Sit, end and lookup all use this one machine, where the local server must already have a demo
// game open before the player sits.
constexpr int32_t kTournamentMachine = 110;

class SlotsTournamentsServiceOverHttpTest : public ::testing::Test {
protected:
    // The bed gets a real curl transport, and its login is pointed at the local server before a
    // request is made. The classes must be registered so that the answers can be read as typed
    // records.
    SlotsTournamentsServiceOverHttpTest() : bed(std::make_unique<CurlHttpTransport>()) {
        bed.login->serverUrl = local.url();
        registerSlotsClasses(ClassRegistry::shared());
        registerExtrasClasses(ClassRegistry::shared());
    }

    // Runs one list request to its end and returns the list the service has stored. It returns
    // null if no callback came in time, and the earlier events are cleared first so that an old
    // one cannot end the wait.
    std::shared_ptr<GameList> ask(bool available) {
        bed.events.clear();
        bed.successArgs.clear();
        if (available) service.getAvailableTournaments(bed.success("list"), bed.failure("list"));
        else service.getCurrentTournaments(bed.success("list"), bed.failure("list"));
        if (!testing::framesUntil(bed, [&] { return !bed.events.empty(); })) return nullptr;
        EXPECT_EQ(bed.events, std::vector<std::string>{"success list"});
        return available ? service.availableTournaments() : service.currentTournaments();
    }
    // Goes through a service of its own, so these direct calls do not take up the tournament
    // service's request. Without an answer the result is an empty Value.
    Value post(const std::string& path, Value form = {}) {
        auto raw = bed.makeService();
        raw->request(path, std::move(form));
        EXPECT_TRUE(testing::framesUntil(bed, [&] { return !raw->answers.empty(); })) << path;
        return raw->answers.empty() ? Value() : raw->answers.back();
    }
    // The pointer belongs to the list and is valid only while something holds that list. Null
    // entries are skipped, and null is returned when the machine has no game.
    static const SlotGameSummary* at(const GameList& list, int32_t specId) {
        for (const auto& game : list.games)
            if (game && game->gameSpecId == specId) return game.get();
        return nullptr;
    }

    // Members are destroyed in reverse order, so the server declared first outlives the bed with
    // its transport and the service that sends through it.
    testing::LocalGameServer local;
    testing::ServiceTestBed bed;
    SlotsTournamentsService service{bed.dependencies()};
};

TEST_F(SlotsTournamentsServiceOverHttpTest, a_sit_puts_the_game_in_both_lists_and_its_end_leaves_a_result) {
    const std::string userId = testing::signInGuest(bed, "tournaments-over-http");
    ASSERT_FALSE(userId.empty());

    auto available = ask(true);
    ASSERT_TRUE(available);
    const SlotGameSummary* open = at(*available, kTournamentMachine);
    ASSERT_TRUE(open) << "a demo game open at the tournament machine";
    EXPECT_FALSE(open->tournamentEnd) << "not started";
    ASSERT_EQ(open->players.size(), 2u);
    EXPECT_LE(open->players[0]->place, open->players[1]->place);
    auto current = ask(false);
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->games.empty());

    auto form = Object::make();
    form->set("specId", Value(kTournamentMachine));
    post("slots/sitAtTournament", Value(form));
    current = ask(false);
    ASSERT_TRUE(current);
    ASSERT_EQ(current->games.size(), 1u);
    // Refers into the list held by current, so it must be used before current is assigned again.
    // The comparison of game ids below still comes in time.
    const SlotGameSummary& mine = *current->games[0];
    EXPECT_EQ(mine.gameSpecId, kTournamentMachine);
    EXPECT_TRUE(std::any_of(mine.players.begin(), mine.players.end(),
                            [&](const auto& p) { return p && p->playerId == userId; }));
    available = ask(true);
    ASSERT_TRUE(at(*available, kTournamentMachine));
    EXPECT_EQ(at(*available, kTournamentMachine)->gameId, mine.gameId) << "the player's own game";

    auto end = Object::make();
    end->set("userId", Value(userId));
    end->set("specId", Value(kTournamentMachine));
    // Zero milliseconds makes the tournament end at once instead of after a real wait. This has to
    // be posted before the check for player events, which then fetches the result.
    end->set("endsInMs", Value(0));
    post("_devserver/tournament", Value(end));
    post("common/checkPlayerEvents");
    ASSERT_EQ(bed.playerEvents->queue().size(), 1u) << "the result, as a player event";
    const auto note = std::dynamic_pointer_cast<PendingRewardNotification>(bed.playerEvents->queue().front());
    ASSERT_TRUE(note);
    const auto result = std::dynamic_pointer_cast<TournamentPendingReward>(note->pendingReward);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->specId, kTournamentMachine);
    current = ask(false);
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->games.empty()) << "an ended game is no longer current";
}

}  // namespace
}  // namespace lumi
