/*
 * Applies a double down to the table model and finishes in the same call, with no wait for the
 * sound or the screen.
 */
#include "tables/command/action/DoubleDownActionCommand.h"

#include "platform/inject/Injector.h"
#include "resources/sounds/SoundManager.h"
#include "tables/dataModel/action/DoubleDownAction.h"
#include "tables/model/TableModel.h"

namespace lumi {

void DoubleDownActionCommand::inject(Injector& injector) {
    TableActionCommand::inject(injector);
    injector.fill(soundManager_);
}

void DoubleDownActionCommand::execute() {
    BaseTableActionCommand::execute();
    const auto doubled = actionAs<DoubleDownAction>();
    // Checked first, so a record for a hand that is not there plays no sound and takes no card
    // from the shoe.
    requireHand(doubled->seat(), doubled->hand());
    if (soundManager_) soundManager_->playSoundFromCollection(CHIP_SOUNDS);
    table().setShoeCardsRemaining(table().shoeCardsRemaining() - 1);
    table().doubleDown(doubled->seat(), doubled->hand());
    table().setBet(doubled->seat(), doubled->hand(), doubled->newBet);
    complete();
}

}  // namespace lumi
