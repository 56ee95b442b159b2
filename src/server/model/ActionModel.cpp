/*
 * Feeds the action queue and tracks the action being run, telling listeners through signals that
 * carry no values. Incoming actions pass through queueAction, which stamps, queues, reports a long
 * queue and then signals the change. The current action is held apart from the queue, so taking an
 * action out does not make it current; setCurrentAction does.
 */
#include "server/model/ActionModel.h"

#include <utility>

#include "core/model/ConsoleModel.h"
#include "core/util/IStatsEventSink.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

constexpr std::size_t kLongQueue = 30;

}  // namespace

ActionModel::ActionModel(std::shared_ptr<ConsoleModel> console, std::shared_ptr<IStatsEventSink> stats,
                         uint32_t queueCapacity)
    : console_(std::move(console)), stats_(std::move(stats)), queue_(queueCapacity) {}

void ActionModel::inject(Injector& injector) {
    injector.fill(console_);
    injector.fill(stats_);
}

void ActionModel::queueAction(const std::shared_ptr<ActionData>& action, int32_t requestNumber) {
    if (!action) return;
    action->requestNumber = requestNumber;
    // The throw comes before the signal, so listeners hear nothing of a refused action, though its
    // request number is already changed.
    if (!queue_.enqueue(action)) throw Error("action queue capacity exceeded.");
    // Checked after queueing, so the 30th waiting action is the first one reported.
    if (queue_.length() >= kLongQueue) reportLongQueue();
    actionQueueChanged_.dispatch();
}

void ActionModel::queueActions(const std::vector<std::shared_ptr<ActionData>>& actions, int32_t requestNumber,
                               int32_t minRevision) {
    for (const auto& action : actions) {
        // With minRevision 7, revisions 6 and 7 are dropped and 8 is queued. Each queued action
        // sends its own change signal, and a throw leaves the earlier ones in the queue.
        if (action && action->revision > minRevision) queueAction(action, requestNumber);
    }
}

void ActionModel::reportLongQueue() {
    if (stats_) stats_->event(QUEUE_COUNTER_CATEGORY, QUEUE_COUNTER_ACTION, QUEUE_COUNTER_LABEL, 1);
    if (!console_) return;
    const std::shared_ptr<ActionData> last = queue_.peekLast();
    std::string line = "Action Queue Length Exceeded 30 | " + std::to_string(queue_.length()) + " | First is: " +
                       last->action() + " req" + std::to_string(last->requestNumber) + " | Still processing: ";
    if (currentAction_) {
        line += currentAction_->action() + " req" + std::to_string(currentAction_->requestNumber);
    } else {
        // The queue cannot be empty here, as the only caller has just found it long.
        const std::shared_ptr<ActionData> first = queue_.peek();
        line += first->toString() + " req" + std::to_string(first->requestNumber);
    }
    console_->logWarning(line);
}

void ActionModel::setCurrentAction(std::shared_ptr<ActionData> action) {
    // Stored before the signal, so a listener that reads currentAction gets the new one.
    currentAction_ = std::move(action);
    onSetCurrentAction_.dispatch();
}

void ActionModel::doneCurrentAction() {
    currentAction_ = nullptr;
    onDoneCurrentAction_.dispatch();
}

void ActionModel::clearActionQueue() {
    if (console_) console_->logDebug("Clear action queue.");
    queue_.clear();
    actionQueueChanged_.dispatch();
    currentAction_ = nullptr;
    lastActionRevision = NO_REVISION;
}

}  // namespace lumi
