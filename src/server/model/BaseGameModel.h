#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/signals/BaseSignal.h"

namespace lumi {

class ActionModel;
class BaseGameData;
class BaseSpec;
class ConsoleModel;
class Injector;
class PlayerIdentity;
class PlayerModel;
class ProcessManager;

// The base of the models of a seated game (the slot machine's, the card table's): which game,
// its spec, the last revision taken in and the game's state, with the signals the game screens
// hear. Resetting it also returns the action stream to its first revision.
class BaseGameModel {
public:
    BaseGameModel();
    virtual ~BaseGameModel() = default;
    BaseGameModel(const BaseGameModel&) = delete;
    BaseGameModel& operator=(const BaseGameModel&) = delete;

    // Subclasses that inject more call this first.
    virtual void inject(Injector& injector);

    // The game's id; 0 when there is no game.
    double id = 0;
    // The spec of the game's machine or table.
    std::shared_ptr<BaseSpec> spec;
    // The last revision of the game record taken in.
    int32_t revision = -1;
    // Whether the change signals are dispatched.
    bool enableSignals = true;
    // The reel stops a slot screen shows first.
    std::optional<std::vector<int32_t>> initialStop;

    const std::optional<std::string>& state() const { return state_; }
    // A value different from the current one is logged, kept and, with enableSignals, sent on
    // onStateChange; an equal one changes nothing.
    void setState(std::optional<std::string> state);

    // The identity of the player's seat; none in the base.
    virtual std::shared_ptr<PlayerIdentity> tablePlayer() const { return nullptr; }

    // Take in a game record: on sitting down and on each newer answer. Nothing in the base.
    virtual void initGame(const std::shared_ptr<BaseGameData>& data);
    virtual void updateGame(const std::shared_ptr<BaseGameData>& data);
    // Forgets the game and returns the action stream to its first revision: the current
    // action none (heard once more by the current-action listeners, who are then all
    // removed) and the default command back. The queue itself stays.
    virtual void resetGame();

    // (state)
    BaseSignal& onStateChange() { return onStateChange_; }
    // (seat, experience)
    BaseSignal& onXpChange() { return onXpChange_; }
    // (seat, chips)
    BaseSignal& onChipsChange() { return onChipsChange_; }

protected:
    std::shared_ptr<ConsoleModel> _consoleModel;
    std::shared_ptr<PlayerModel> _playerModel;
    std::shared_ptr<ActionModel> _actionModel;
    std::shared_ptr<ProcessManager> _processManager;

private:
    std::optional<std::string> state_;
    BaseSignal onStateChange_;
    BaseSignal onXpChange_;
    BaseSignal onChipsChange_;
};

}  // namespace lumi
