/*
 * Builds a seat from the record, updates the local player's model when the sit is their own, and
 * only then adds the seat to the table.
 */
#include "tables/command/action/SitActionCommand.h"

#include "core/record/Coercion.h"
#include "core/signals/BaseSignal.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/action/SitAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void SitActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(updateFriendsStatus_, "UpdateFriendsStatusSignal");
}

void SitActionCommand::execute() {
    const auto sit = actionAs<SitAction>();
    const bool local = sit->player && sit->player->userId() == playerId();
    // Set ahead of the base execute, which must already know that no countdown is wanted.
    if (!local) _skipDeadline = true;
    BaseTableActionCommand::execute();
    // A missing player counted as not local above, so the base execute has already run without a
    // countdown when this throws.
    if (!sit->player) throw Error("The action has no player");

    TableModel& t = table();
    auto seat = std::make_shared<SeatData>();
    seat->seatNumber = sit->toSeat;
    sit->player->setHouseSuit(sit->houseSuit);
    seat->player = sit->player;
    seat->chips = sit->chips;
    seat->xp = Coercion::toUint32(sit->xp);
    if (auto* me = player(); local && me) {
        me->setSeatNumber(sit->toSeat);
        me->atTable(Coercion::toUint32(t.id));
    }
    if (updateFriendsStatus_) updateFriendsStatus_->dispatch();
    t.addSeat(seat);
    // Buttons are addressed by seat number, so the seat is added first; a record without buttons
    // gives an empty list.
    t.setEnabledButtons(sit->toSeat, 0, sit->enabledButtons.value_or(std::vector<std::string>{}));
    complete();
}

}  // namespace lumi
