#pragma once

#include <memory>
#include <string_view>

#include "core/util/PopupQueue.h"
#include "tables/command/action/TableActionCommand.h"

namespace lumi {

class IPromotionsService;
class ResetTableCommandSignal;
class ShowLevelUpSignal;
class TableService;
class TableServiceResponseSignal;

// The round is over: the results are shown and every summary's chips, experience and place
// go to its seat (and the local player's to the player model). A table more than one round
// ahead of the record is reset from its snapshot on the next frame, and the command goes on.
//
// A seated local player asks for the next round ("bj/readyForNextRound") and the record is
// done on its answer: another request's answer, or "RETRY", keeps it waiting; any other
// status, or an aborted request ("FAIL"), queues a level-up pop-up for each pending level-up
// award and then the game-over promotions. Without a seat the record is done at once.
class EndOfRoundActionCommand : public TableActionCommand {
public:
    static constexpr std::string_view READY_FOR_NEXT_ROUND = "bj/readyForNextRound";
    static constexpr std::string_view RETRY = "RETRY";
    static constexpr std::string_view LEVEL_UP = "LevelUp";
    static constexpr std::string_view PROMOTIONS_GAME_OVER = "PromotionsGameOver";
    static constexpr std::string_view GAME_OVER_TRIGGER = "game_over";

    void inject(Injector& injector) override;
    void execute() override;

private:
    void applySummaries();
    // One listener for the next table answer; it keeps this command alive.
    void listen();
    void answered(const ValueList& values);
    void queuePopups();

    // Held weakly, as the signal is: while the command waits, the signal's listener holds it,
    // and the service holds the signal.
    std::weak_ptr<TableService> service_;
    std::weak_ptr<TableServiceResponseSignal> response_;
    std::shared_ptr<ResetTableCommandSignal> reset_;
    std::weak_ptr<ShowLevelUpSignal> showLevelUp_;
    std::weak_ptr<PopupQueue> popupQueue_;
    std::weak_ptr<IPromotionsService> promotions_;
};

}  // namespace lumi
