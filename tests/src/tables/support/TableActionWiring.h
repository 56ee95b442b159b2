#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/command/NamedSignalCommandMap.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/ShowLevelUpSignal.h"
#include "core/util/PopupQueue.h"
#include "server/command/ProcessActionCommand.h"
#include "slots/model/SlotsBankModel.h"
#include "support/TableServiceBed.h"
#include "tables/context/TableActionBindings.h"

namespace lumi::testing {

// Keeps the game-over promotions it is asked to show; their done callback waits in
// pendingDone.
class FakePromotions : public IPromotionsService {
public:
    void processPromotions(const Value&) override {}
    void showPromotionsWithGameType(const std::string& trigger, bool includeBust, std::function<void()> done) override {
        shown.push_back(trigger + (includeBust ? " bust" : ""));
        pendingDone = std::move(done);
    }
    std::vector<std::string> shown;
    std::function<void()> pendingDone;
};

// The table actions wired on a table service bed as the game wires them: the pump
// ("ProcessNextActionSignal") and every table action's command, with what the commands are
// injected (the service, its answer signal, the table as its interface, the pop-up queue, the
// level-up signal, the promotions and the slot room model). In place of the table screen it
// keeps every completion signal the model hands out and fires them at the next frame().
class TableActionWiring {
public:
    explicit TableActionWiring(TableServiceBed& bed) : bed_(bed), map(bed.fx.in) {
        Injector& in = *bed.fx.in;
        in.mapInstance(bed.service);
        in.mapInstance(bed.response);
        in.mapInstance<ITableModel>(bed.model);
        in.mapInstance(queue);
        in.mapInstance(levelUp, "ShowLevelUpSignal");
        in.mapInstance<IPromotionsService>(promotions);
        in.mapInstance(bank);
        pump = map.mapSignalClass<BaseSignal, ProcessActionCommand>("ProcessNextActionSignal");
        pump->setSupressLog(true);
        bindTableActionCommands(map);
        TableModel& m = *bed.model;
        for (BaseSignal* s : {&m.onAddCard, &m.onReplaceCard, &m.onSplitCards, &m.onClearTable, &m.onDealerBlackjack,
                              &m.onDealerCheckCard, &m.onShuffling}) {
            connections_.push_back(s->add([this](const ValueList& values) {
                for (const Value& v : values)
                    if (auto c = CompletionSignal::of(v)) completions.push_back(c);
            }));
        }
    }

    // The screen's frame: the completions it holds fire, the pump is pulsed once, then the
    // frame clock moves on.
    void frame() {
        const auto due = std::exchange(completions, {});
        for (const auto& c : due) c->dispatch();
        pump->dispatch();
        bed_.frame();
    }
    bool idle() const { return !bed_.actions->currentAction() && !bed_.actions->hasNextAction(); }

private:
    TableServiceBed& bed_;

public:
    NamedSignalCommandMap map;
    std::shared_ptr<BaseSignal> pump;
    std::shared_ptr<PopupQueue> queue = std::make_shared<PopupQueue>();
    std::shared_ptr<ShowLevelUpSignal> levelUp = std::make_shared<ShowLevelUpSignal>();
    std::shared_ptr<FakePromotions> promotions = std::make_shared<FakePromotions>();
    std::shared_ptr<SlotsBankModel> bank = std::make_shared<SlotsBankModel>();
    std::vector<Completion> completions;

private:
    std::vector<Connection> connections_;
};

}  // namespace lumi::testing
