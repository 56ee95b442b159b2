/*
 * Holds the state shared by seated-game models and announces its changes. setState is the one way
 * to change the state, and resetGame uses it too, so a reset is logged and signalled like any
 * other change. initGame and updateGame are empty hooks for subclasses.
 */
#include "server/model/BaseGameModel.h"

#include "core/model/ConsoleModel.h"
#include "core/schedule/ProcessManager.h"
#include "platform/inject/Injector.h"
#include "server/dataModel/BaseGameData.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/model/ActionModel.h"
#include "server/model/PlayerModel.h"

namespace lumi {
namespace {

std::string textOf(const std::optional<std::string>& state) { return state ? *state : "null"; }

}  // namespace

BaseGameModel::BaseGameModel()
    : onStateChange_("onStateChange", ValueType::string()),
      onXpChange_("onXpChange", ValueType::int32(), ValueType::uint32()),
      onChipsChange_("onChipsChange", ValueType::int32(), ValueType::number()) {}

void BaseGameModel::inject(Injector& injector) {
    injector.fill(_consoleModel);
    injector.fill(_playerModel);
    injector.fill(_actionModel);
    injector.fill(_processManager);
}

void BaseGameModel::setState(std::optional<std::string> state) {
    // No state and an empty text count as different, so moving between them is still announced.
    if (state == state_) return;
    if (_consoleModel) _consoleModel->logDebug("Model state from '" + textOf(state_) + "' to '" + textOf(state) + "'");
    state_ = std::move(state);
    if (enableSignals) onStateChange_.dispatch(state_ ? Value(*state_) : Value::null());
    // Written after the dispatch, so it shows the state that stands if a listener has set another
    // one meanwhile.
    if (_consoleModel) _consoleModel->logDebug("Table Model state: " + textOf(state_));
}

void BaseGameModel::initGame(const std::shared_ptr<BaseGameData>&) {}

void BaseGameModel::updateGame(const std::shared_ptr<BaseGameData>&) {}

void BaseGameModel::resetGame() {
    id = 0;
    spec = nullptr;
    revision = -1;
    // The id, spec and revision are cleared by now, so state listeners see a model without a game.
    setState(std::nullopt);
    initialStop.reset();
    if (!_actionModel) return;
    // Must come before the removeAll calls below, or the listeners would never hear that the
    // current action is gone.
    _actionModel->setCurrentAction(nullptr);
    _actionModel->lastActionRevision = ActionModel::NO_REVISION;
    _actionModel->lastActionRound = ActionModel::NO_REVISION;
    _actionModel->onSetCurrentActionSignal().removeAll();
    _actionModel->onDoneCurrentActionSignal().removeAll();
    _actionModel->baseActionCommandId = ActionModel::DEFAULT_ACTION_ID;
}

}  // namespace lumi
