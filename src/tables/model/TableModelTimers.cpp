/*
 * Runs the three clocks of the table model: the player's time to act, the watchdog over the
 * current game action, and the poll for table snapshots. The countdown and the poll go through the
 * process manager, while the watchdog uses its own timer service. The action model's signals start
 * and stop the watchdog, which dispatches the reset signal when an action overruns. Callbacks hold
 * a weak reference to alive_, so one that runs after the model is gone does nothing.
 */
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/schedule/TimedCall.h"
#include "server/model/ActionModel.h"
#include "tables/model/TableModel.h"
#include "tables/signals/ResetTableCommandSignal.h"

namespace lumi {

// --- time to act ------------------------------------------------------------------------

void TableModel::startTimeRemainingToAct(Date endTime) {
    // The end time is compared with the client clock corrected by the server offset. With an end
    // time of 20000, a client time of 10000 and an offset of 500, the result is (20000 - 10000 +
    // 500 - 1000) / 1000 = 9.5 seconds.
    const double now = _processManager ? _processManager->clientTime() : 0;
    const double offset = _processManager ? _processManager->serverTimeOffset() : 0;
    // A second is held back so that the player's answer reaches the server in time.
    const double seconds = (endTime.ms - now + offset - 1000) / 1000;
    timeRemainingToAct = seconds;
    log("Time remaining to act: " + Coercion::toText(Value(seconds)));
    if (!_processManager) return;
    std::weak_ptr<char> alive = alive_;
    // The field is set at once, but listeners hear of it from a process manager call with no
    // delay. enableSignals is read when that call runs, not when it is scheduled.
    _processManager->delayCall(
        [this, alive, seconds] {
            if (!alive.expired() && enableSignals) onTimeRemainingChange.dispatch(ValueList{Value(seconds)});
        },
        0);
}

// --- the watchdog -----------------------------------------------------------------------

void TableModel::initGame(const std::shared_ptr<BaseGameData>&) {
    if (!_actionModel) return;
    std::weak_ptr<char> alive = alive_;
    // The stored handles make a repeated initGame harmless to the subscriptions: a listener still
    // attached isn't added twice, so one action starts one watchdog.
    if (!_actionModel->onSetCurrentActionSignal().hasListener(onSetCurrent_)) {
        onSetCurrent_ = _actionModel->onSetCurrentActionSignal().add(alive, [this](const ValueList&) { startWatchdog(); });
    }
    if (!_actionModel->onDoneCurrentActionSignal().hasListener(onDoneCurrent_)) {
        onDoneCurrent_ =
            _actionModel->onDoneCurrentActionSignal().add(alive, [this](const ValueList&) { clearActionAnimationTimer(); });
    }
    _actionModel->baseActionCommandId = ActionModel::DEFAULT_TABLE_ACTION_ID;
}

void TableModel::startWatchdog() {
    // Each new action replaces the previous watchdog, so at most one is pending. An action's own
    // time-out wins over the default.
    clearActionAnimationTimer();
    if (!timers_) return;
    const auto& current = _actionModel ? _actionModel->currentAction() : nullptr;
    const int32_t timeOut = current ? current->timeOut() : DEFAULT_ACTION_TIME_OUT;
    std::weak_ptr<char> alive = alive_;
    watchdog_ = timers_->once(timeOut, [this, alive] {
        if (!alive.expired()) watchdogFired();
    });
}

void TableModel::watchdogFired() {
    // The timer has already fired, so its id is forgotten before anything else can try to cancel
    // it.
    watchdog_ = 0;
    const auto& current = _actionModel ? _actionModel->currentAction() : nullptr;
    if (_consoleModel) _consoleModel->logError("Action time out: " + (current ? current->toString() : std::string()));
    if (enableSignals && resetSignal_) resetSignal_->dispatch(ValueList{});
}

void TableModel::clearActionAnimationTimer() {
    if (timers_ && watchdog_) timers_->cancel(watchdog_);
    watchdog_ = 0;
}

bool TableModel::watchdogRunning() const { return timers_ && watchdog_ && timers_->isActive(watchdog_); }

// --- the poll ---------------------------------------------------------------------------

void TableModel::startTableUpdate() {
    log("Start polling table.");
    pollTimer_->reset();
    if (!_processManager) return;
    // Removing the timer first keeps a second start from adding it twice.
    _processManager->remove(pollTimer_.get());
    _processManager->addNamed(pollTimer_, UPDATE_NAME);
}

void TableModel::stopTableUpdate() {
    log("Stop polling table.");
    if (_processManager) _processManager->remove(pollTimer_.get());
    // Dispatched even when no poll was scheduled, so a request already sent can be cancelled too.
    if (cancelPollSignal_) cancelPollSignal_->dispatch(ValueList{});
}

bool TableModel::isPolling() const { return _processManager && _processManager->contains(pollTimer_.get()); }

void TableModel::updateTable() {
    if (!pollSignal_) return;
    // Once a second while the table plays: its lines would flood the log.
    pollSignal_->setSupressLog(true);
    // With signals disabled the timer keeps ticking and the tick simply sends nothing.
    if (enableSignals) pollSignal_->dispatch(ValueList{});
}

}  // namespace lumi
