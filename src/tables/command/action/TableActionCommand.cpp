/*
 * Gives the table commands checked access to the table, its seats and its hands, and guards how
 * they finish. Lookups throw an Error naming what is absent, so a command can validate its record
 * before changing anything. Both complete() and the listener from completion() go through
 * ownsCurrentAction(), which keeps a late callback from ending another record.
 */
#include "tables/command/action/TableActionCommand.h"

#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/model/TableModel.h"

namespace lumi {

void TableActionCommand::inject(Injector& injector) {
    BaseTableActionCommand::inject(injector);
    // The cast gives null for any other kind of table model; that surfaces at the first table()
    // call, not here.
    table_ = std::dynamic_pointer_cast<TableModel>(_tableModel);
}

TableModel& TableActionCommand::table() const {
    if (!table_) throw Error("No blackjack table model is bound");
    return *table_;
}

VTGSlotsPlayerModel* TableActionCommand::player() const {
    return dynamic_cast<VTGSlotsPlayerModel*>(_playerModel.get());
}

std::string TableActionCommand::playerId() const {
    return _playerModel ? _playerModel->playerId().value_or("") : std::string();
}

std::optional<int32_t> TableActionCommand::localSeat() const { return table().getSeatForPlayerId(playerId()); }

SeatData& TableActionCommand::requireSeat(int32_t seat) const {
    const auto data = table().getSeat(seat);
    if (!data) throw Error("The table has no seat " + std::to_string(seat));
    return *data;
}

HandData& TableActionCommand::requireHand(int32_t seat, int32_t hand) const {
    SeatData& data = requireSeat(seat);
    // The range is tested before the slot is indexed, and a slot within range may still be empty:
    // with two slots, hand 2 throws, and so does hand 1 if its slot is null.
    if (hand < 0 || hand >= data.handSlots() || !(*data.hands)[static_cast<std::size_t>(hand)]) {
        throw Error("Seat " + std::to_string(seat) + " has no hand " + std::to_string(hand));
    }
    return *(*data.hands)[static_cast<std::size_t>(hand)];
}

void TableActionCommand::setEverySeatsChips(double chips) {
    TableModel& t = table();
    const auto& seats = t.seats();
    for (std::size_t i = 0; i < seats.size(); ++i) {
        // The index doubles as the seat number, so empty places are skipped without shifting the
        // others.
        if (seats[i]) t.setChips(static_cast<int32_t>(i), chips);
    }
}

void TableActionCommand::missing(const char* field) { throw Error(std::string("The action has no ") + field); }

std::string TableActionCommand::answerStatus(const Value& answer) {
    return answer.isNullish() ? std::string("FAIL") : Coercion::toText(answer["status"]);
}

bool TableActionCommand::ownsCurrentAction() const {
    // Compares identity with the model's current action, so a different record does not count as
    // this one.
    return _action && _actionModel && _actionModel->currentAction() == _action;
}

void TableActionCommand::complete() {
    if (ownsCurrentAction()) currentActionDone();
}

Completion TableActionCommand::completion(const std::string& name, std::function<void()> then) {
    auto signal = std::make_shared<CompletionSignal>();
    signal->setName(name);
    // Needs the command to be owned by a shared_ptr already; the captured copy lets callers
    // capture a bare this in their callback.
    auto self = std::static_pointer_cast<TableActionCommand>(shared_from_this());
    signal->addOnce([self, then = std::move(then)](const ValueList&) {
        if (self->ownsCurrentAction()) then();
    });
    return signal;
}

}  // namespace lumi
