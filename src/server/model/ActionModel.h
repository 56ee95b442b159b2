#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "core/util/PriorityQueue.h"
#include "server/dataModel/action/ActionData.h"

namespace lumi {

class ConsoleModel;
class IStatsEventSink;
class Injector;

// The queue of the seated game's actions and the one action being run. Game services queue
// the actions of each answer; the pump command takes them out one at a time, earliest first,
// and runs the command of each; a command declares its action done, at once or when its
// animation ends, and only then does the next one start.
//
// The queue is unbounded. From 30 queued actions on, every further action is reported (one
// statistics sample and a console warning) and the queue keeps growing.
class ActionModel {
public:
    static constexpr std::string_view DEFAULT_ACTION_ID = "DefaultAction";
    static constexpr std::string_view DEFAULT_TABLE_ACTION_ID = "DefaultTableAction";
    // The statistics counter of a long queue.
    static constexpr std::string_view QUEUE_COUNTER_CATEGORY = "Client";
    static constexpr std::string_view QUEUE_COUNTER_ACTION = "action_queue";
    static constexpr std::string_view QUEUE_COUNTER_LABEL = "length_exceeded";
    static constexpr int32_t NO_REVISION = std::numeric_limits<int32_t>::min();

    // The console and the statistics come by injection in the game; tests may pass them. A
    // capacity above 0 bounds the queue, which the game never does.
    explicit ActionModel(std::shared_ptr<ConsoleModel> console = nullptr, std::shared_ptr<IStatsEventSink> stats = nullptr,
                         uint32_t queueCapacity = 0);
    ActionModel(const ActionModel&) = delete;
    ActionModel& operator=(const ActionModel&) = delete;

    void inject(Injector& injector);

    // The command name for an action whose own name has no command.
    std::string baseActionCommandId{DEFAULT_ACTION_ID};
    // Revision and round of the last action run; an action of a revision at or below
    // lastActionRevision is skipped.
    int32_t lastActionRevision = NO_REVISION;
    int32_t lastActionRound = NO_REVISION;

    // Stamps the answer's number on the action and queues it; none is ignored. A queue that
    // refuses the action raises lumi::Error "action queue capacity exceeded.".
    void queueAction(const std::shared_ptr<ActionData>& action, int32_t requestNumber);
    // Queues, in list order, every action of a revision above minRevision.
    void queueActions(const std::vector<std::shared_ptr<ActionData>>& actions, int32_t requestNumber, int32_t minRevision);

    bool hasNextAction() const { return queue_.length() > 0; }
    // Takes the first action in order out of the queue; none when it is empty.
    std::shared_ptr<ActionData> getNextAction() { return queue_.dequeue(); }
    const PriorityQueue<ActionData>& actionQueue() const { return queue_; }

    const std::shared_ptr<ActionData>& currentAction() const { return currentAction_; }
    // Sets the current action (none included) and tells onSetCurrentActionSignal.
    void setCurrentAction(std::shared_ptr<ActionData> action);
    // No action is current any more; onDoneCurrentActionSignal.
    void doneCurrentAction();
    // Drops every queued action and the current one (without the current-action signal) and
    // forgets the last revision run, so that the next action runs whatever its revision.
    void clearActionQueue();

    // Signals without values.
    BaseSignal& actionQueueChangedSignal() { return actionQueueChanged_; }
    BaseSignal& onSetCurrentActionSignal() { return onSetCurrentAction_; }
    BaseSignal& onDoneCurrentActionSignal() { return onDoneCurrentAction_; }

private:
    void reportLongQueue();

    std::shared_ptr<ConsoleModel> console_;
    std::shared_ptr<IStatsEventSink> stats_;
    PriorityQueue<ActionData> queue_;
    std::shared_ptr<ActionData> currentAction_;
    BaseSignal actionQueueChanged_;
    BaseSignal onSetCurrentAction_;
    BaseSignal onDoneCurrentAction_;
};

}  // namespace lumi
