#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/record/Coercion.h"
#include "platform/time/WallClockTimers.h"
#include "server/model/ActionModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "src/server/support/PlayerModelFixture.h"
#include "src/server/support/RecordingConsoleLog.h"
#include "tables/model/TableModel.h"
#include "tables/signals/ResetTableCommandSignal.h"

namespace lumi::testing {

// A table model injected as the game makes it (console, player model, action model, the main
// scheduler on a frame clock moved by hand, wall-clock timers on a fake clock, the reset
// signal and the two named poll signals), with a recorder of every signal the model raises:
// one line per dispatch, "name value,value", a completion signal written "c".
class TableBed {
public:
    TableBed() {
        fx.in->mapInstance<ConsoleModel>(console);
        player = fx.make<VTGSlotsPlayerModel>();
        fx.in->mapInstance<PlayerModel>(player);
        fx.in->mapInstance(player);
        fx.in->mapInstance(actions);
        fx.in->mapInstance(timers);
        fx.in->mapInstance(reset);
        fx.in->mapInstance(poll, std::string(TableModel::POLL_SIGNAL));
        fx.in->mapInstance(cancelPoll, std::string(TableModel::CANCEL_POLL_SIGNAL));
        model = fx.in->instantiate<TableModel>();
        listenToModel();
        listen(*reset, "reset");
        listen(*poll, "poll");
        listen(*cancelPoll, "cancelPoll");
    }

    // One frame of the main clock.
    void frame(double seconds = 1.0 / 60) { fx.frameClock->advanceTime(seconds); }
    // Real time passing, with the wall-clock timers that fall due.
    void wait(int64_t ms) {
        fx.clock.advance(ms);
        timers->poll();
    }
    // The lines recorded since the last take.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    void listen(BaseSignal& signal, std::string label) {
        connections_.push_back(signal.add([this, label](const ValueList& values) {
            std::string line = label;
            for (std::size_t i = 0; i < values.size(); ++i) line += (i ? "," : " ") + text(values[i]);
            lines.push_back(line);
        }));
    }

    static std::string text(const Value& v) {
        if (CompletionSignal::of(v)) return "c";
        if (v.isNullish()) return "null";
        return Coercion::toText(v);
    }

    PlayerModelFixture fx;
    std::shared_ptr<RecordingConsoleLog> console = std::make_shared<RecordingConsoleLog>();
    std::shared_ptr<VTGSlotsPlayerModel> player;
    std::shared_ptr<ActionModel> actions = std::make_shared<ActionModel>();
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(fx.clock);
    std::shared_ptr<ResetTableCommandSignal> reset = std::make_shared<ResetTableCommandSignal>();
    std::shared_ptr<BaseSignal> poll = std::make_shared<BaseSignal>("GetTableCommandSignal");
    std::shared_ptr<BaseSignal> cancelPoll = std::make_shared<BaseSignal>("CancelGetTableCommandSignal");
    std::shared_ptr<TableModel> model;
    std::vector<std::string> lines;

private:
    void listenToModel() {
        TableModel& m = *model;
        listen(m.onStateChange(), "onStateChange");
        listen(m.onXpChange(), "onXpChange");
        listen(m.onChipsChange(), "onChipsChange");
        for (BaseSignal* s :
             {&m.onAddSeat, &m.onRemoveSeat, &m.onAddCard, &m.onReplaceCard, &m.onSplitCards, &m.onDoubleDown,
              &m.onBetChange, &m.onTakeInsurance, &m.onDeclineInsurance, &m.onShoeChange, &m.onHandValueChange,
              &m.onTimeRemainingChange, &m.onEnabledButtonsChanged, &m.onClearTable, &m.onDealerBlackjack,
              &m.onDealerCheckCard, &m.onPlayerBlackjack, &m.onWinChips, &m.onPlayerBust, &m.onPlayerLoseChips,
              &m.onShowTurnIndicator, &m.onHideTurnIndicator, &m.onPlayerHit, &m.onHandLost, &m.onPlayerPush,
              &m.onPlayerStand, &m.onPlayerTurn, &m.onPlayerWin, &m.onDealerReveal, &m.onDisplayResults,
              &m.onResolveInsurance, &m.onSurrender, &m.onTippedDealer, &m.onPlaceChange, &m.onShuffling}) {
            // "TableModel_onAddSeat" is recorded as "onAddSeat".
            const std::string name = s->name();
            listen(*s, name.substr(name.find('_') + 1));
        }
    }

    std::vector<Connection> connections_;
};

}  // namespace lumi::testing
