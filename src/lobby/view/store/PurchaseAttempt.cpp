/*
 * Carries one purchase through its stages: listen waits for the store, completed pauses player
 * updates, confirm fills and sends the message box, and the box's callback runs collect, which
 * lets updates run again. The caller's step given to listen is what links completed to confirm, so
 * a pause started there lasts until collect is reached. Each service may be absent, in which case
 * its step is skipped.
 */
#include "lobby/view/store/PurchaseAttempt.h"

#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/IPackageUtil.h"
#include "core/service/IProductStoreService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "resources/sounds/MiniSoundManager.h"
#include "server/service/IPlayerService.h"
#include "server/service/ITableGames.h"

namespace lumi {

void PurchaseAttempt::listen(std::function<void()> completed, std::function<void()> canceled) {
    // Listening again replaces the earlier pair of listeners, so one answer from the store runs
    // one step.
    stopListening();
    const auto store = services_.store.lock();
    // With the store gone neither step will run, so the caller must not count on an answer.
    if (!store) return;
    auto self = shared_from_this();
    if (const auto& signal = store->purchaseCompletedSignal()) {
        completed_ = signal->addOnce([self, completed = std::move(completed)](const ValueList&) {
            // Both connections go before the step runs, so a step that itself calls listen keeps
            // its new listeners.
            self->stopListening();
            if (completed) completed();
        });
    }
    if (const auto& signal = store->purchaseCanceledSignal()) {
        canceled_ = signal->addOnce([self, canceled = std::move(canceled)](const ValueList&) {
            self->stopListening();
            if (canceled) canceled();
        });
    }
}

void PurchaseAttempt::stopListening() {
    completed_.disconnect();
    canceled_.disconnect();
}

void PurchaseAttempt::showSpinner() const {
    if (services_.showSpinner) services_.showSpinner->dispatch();
}

void PurchaseAttempt::hideSpinner() const {
    if (services_.hideSpinner) services_.hideSpinner->dispatch();
}

void PurchaseAttempt::completed() const {
    hideSpinner();
    if (services_.players) services_.players->setDisablePlayerUpdate(true);
}

void PurchaseAttempt::confirm(const ProductInfo& product, std::function<void()> confirmed) {
    auto box = std::make_shared<MessageBoxData>();
    box->title = "THANK YOU!";
    box->message = "YOU PURCHASED";
    // Without the package service the box still appears, showing 0 chips, so the collect can still
    // be reached.
    box->chipsAmount = services_.packages ? services_.packages->computePurchaseAmount(product.specId) : 0;
    box->messageBoxType = "STORE_CONFIRMATION";
    box->button1Text = "COLLECT";
    box->callbackAction1 = FunctionValue::ofAction([sounds = services_.sounds] {
        if (auto sound = sounds.lock()) sound->playSoundFromList("UI_Global_Buy");
    });
    // The first callback only plays a sound; the collect work hangs on this one. The caller's step
    // comes after collect, when updates are already on again.
    box->callbackAction3 = FunctionValue::ofAction([self = shared_from_this(), confirmed = std::move(confirmed)] {
        self->collect();
        if (confirmed) confirmed();
    });
    if (services_.displayMessageBox) services_.displayMessageBox->dispatch(Value(std::shared_ptr<HostObject>(box)));
}

void PurchaseAttempt::collect() const {
    // A table id of 0 counts as not sitting at a table, so no table update is started.
    if (services_.table && services_.table->tableId() != 0) services_.table->startTableUpdate();
    // Updates are switched on before the refresh is asked for, so the pause set by completed is no
    // longer in force when the refresh starts.
    if (services_.players) services_.players->setDisablePlayerUpdate(false);
    if (services_.playerDataCommand) services_.playerDataCommand->dispatch();
}

}  // namespace lumi
