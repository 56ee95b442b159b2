/*
 * Decides which parts of the base bookkeeping to skip before running it, then opens betting. A bet
 * placed ahead leaves a one-shot listener behind, which outlives this command.
 */
#include "tables/command/action/WaitingForBetsActionCommand.h"

#include "platform/inject/Injector.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/model/TableModel.h"
#include "tables/signals/TableServiceResponseSignal.h"

namespace lumi {

void WaitingForBetsActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(response_);
}

void WaitingForBetsActionCommand::execute() {
    TableModel& t = table();
    const auto* local = player();
    const double balance = local ? local->tableBalance() : 0;
    // With a smallest bet of 10, a balance of 9 takes this branch and 10 does not; without a
    // player model the balance counts as 0.
    if (t.isInTournament() && balance < t.rules().minBet) {
        _skipEnabledButtons = true;
        _skipDeadline = true;
        BaseTableActionCommand::execute();
        t.setState(std::string(BET));
        complete();
        return;
    }
    const bool pendingBet = t.pendingBet > 0;
    if (pendingBet) {
        _skipEnabledButtons = true;
        _skipDeadline = true;
    }
    // Read before the state becomes BET below, which would hide that the seat was sitting out.
    if (t.state() == std::optional<std::string>(OUT)) _skipDeadline = true;
    BaseTableActionCommand::execute();
    t.setState(std::string(BET));
    if (pendingBet && response_) {
        // Held weakly: the listener lives on the long-lived signal, the table may not.
        std::weak_ptr<TableModel> weakTable = std::dynamic_pointer_cast<TableModel>(_tableModel);
        response_->addOnce([weakTable](const ValueList& values) {
            const auto table = weakTable.lock();
            // The answer is the second value dispatched, so a shorter list, a vanished table or a
            // status other than OK changes nothing.
            if (!table || values.size() < 2 || answerStatus(values[1]) != "OK") return;
            table->clearPendingBet();
            table->setState(std::string(IDLE));
        });
    }
    complete();
}

}  // namespace lumi
