/*
 * Works out the whole competition answer from the clock and the asking player's id, with no state
 * kept between calls. The time is cut into games of GAME_MS, the scores follow from the seconds
 * played, and sorting them gives the places.
 */
#include "tools/devserver/DemoCompetition.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::devserver {

Value DemoCompetition::summary(const std::string& playerId, int64_t nowMs) {
    const int64_t game = std::max<int64_t>(0, nowMs) / GAME_MS;
    // At nowMs 700,000 the game is 1, start 660,000 and closed 1,260,000. That is 40 seconds of
    // play, so the scores are 1600, 1000, 400 and the player's 720, which is place 3.
    const int64_t start = game * GAME_MS;
    const int64_t closed = start + PLAY_MS;
    const int64_t end = closed + RESULTS_MS;
    // Capped at closed, so scores stand still through the results phase.
    const double played = static_cast<double>(std::min(nowMs, closed) - start) / 1000.0;

    // Seconds of play times a rate per bot, and the player in the middle of the field.
    std::vector<std::pair<std::string, double>> board = {
        {"bot-ada", played * 40}, {"bot-bo", played * 25}, {"bot-cy", played * 10}, {playerId, played * 18}};
    // Stable, so at the start of a game, when all scores are 0, the listed order holds and the
    // player is last.
    std::stable_sort(board.begin(), board.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    auto players = Array::make();
    int32_t place = -1;
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (board[i].first == playerId) place = static_cast<int32_t>(i + 1);
        auto entry = Object::make();
        entry->set("playerId", board[i].first);
        entry->set("network", "NONE");
        entry->set("score", static_cast<double>(static_cast<int64_t>(board[i].second)));
        players->push(Value(entry));
    }
    auto summary = Object::make();
    summary->set("id", static_cast<double>(ID));
    summary->set("gameId", static_cast<double>(game));
    summary->set("start", static_cast<double>(start));
    summary->set("closed", static_cast<double>(closed));
    summary->set("end", static_cast<double>(end));
    summary->set("state", nowMs < closed ? "IN_PROGRESS" : "ENDING");
    summary->set("place", place);
    summary->set("players", Value(players));
    summary->set("numberOfPlayers", static_cast<int32_t>(board.size()));
    summary->set("numberOfSittingPlayers", static_cast<int32_t>(board.size()));
    summary->set("prizePool", 800.0);
    return Value(summary);
}

}  // namespace lumi::devserver
