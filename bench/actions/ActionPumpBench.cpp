// The game-action pump runs once per frame on every seated game screen: what a frame pays
// when there is nothing to do, and when one queued action runs through the default command.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/command/NamedSignalCommandMap.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/ActionCommandSignal.h"
#include "server/command/DefaultActionCommand.h"
#include "server/command/ProcessActionCommand.h"
#include "server/model/ActionModel.h"

namespace {

struct Stream {
    Stream() {
        root->mapInstance(console);
        root->mapInstance(model);
        pump = map.mapSignalClass<lumi::BaseSignal, lumi::ProcessActionCommand>("ProcessNextActionSignal");
        map.mapSignalClass<lumi::ActionCommandSignal, lumi::DefaultActionCommand>("DefaultAction");
    }
    std::shared_ptr<lumi::Injector> root = lumi::Injector::create();
    lumi::NamedSignalCommandMap map{root};
    std::shared_ptr<lumi::ConsoleModel> console = std::make_shared<lumi::ConsoleModel>();
    std::shared_ptr<lumi::ActionModel> model = std::make_shared<lumi::ActionModel>();
    std::shared_ptr<lumi::BaseSignal> pump;
};

void BM_IdlePump(benchmark::State& state) {
    Stream stream;
    for (auto _ : state) stream.pump->dispatch();
}
BENCHMARK(BM_IdlePump);

void BM_PumpOneDefaultAction(benchmark::State& state) {
    Stream stream;
    int revision = 0;
    for (auto _ : state) {
        auto action = std::make_shared<lumi::ActionData>();
        action->revision = ++revision;
        stream.model->queueAction(action, 1);
        stream.pump->dispatch();
    }
    if (stream.model->hasNextAction()) state.SkipWithError("an action was left in the queue");
}
BENCHMARK(BM_PumpOneDefaultAction);

}  // namespace

BENCHMARK_MAIN();
