// Cost of an action of the signal-driven state machine: the slot flow drives one for every
// press, reel stop and win, with a few listeners per phase. Boost's table-driven machine
// (Boost.MSM) runs the same ring of four states beside it, its guard, exit and entry calling
// the same number of listeners, as the library a C++ developer would reach for first; it has
// no return stack, so the push-and-return run has no counterpart there.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BoostMsmRing.h"
#include "platform/statemachine/StateDecoder.h"
#include "platform/statemachine/StateInjector.h"
#include "platform/statemachine/StateMachine.h"
#include "platform/statemachine/TransitionController.h"

namespace {

constexpr int kActions = 100000;

struct SilentLogger : lumi::StateMachineLogger {
    void log(const std::string&) override {}
    void logPhase(lumi::StatePhase, const std::string&) override {}
};

struct ListDecoder : lumi::StateDecoder {
    std::vector<std::shared_ptr<lumi::SignalState>> states;
    std::vector<std::shared_ptr<lumi::SignalState>> getStateList() override { return states; }
    bool isInitial(const std::string& name) const override { return name == "a"; }
};

// Four states with two listeners on each of the five phases; `define` writes the transitions.
struct LumiMachine {
    explicit LumiMachine(const std::function<void(std::vector<std::shared_ptr<lumi::SignalState>>&)>& define) {
        auto logger = std::make_shared<SilentLogger>();
        controller = lumi::TransitionController::create(logger);
        machine = std::make_unique<lumi::StateMachine>(controller, logger);
        auto decoder = std::make_shared<ListDecoder>();
        for (const char* name : {"a", "b", "c", "d"}) {
            auto s = std::make_shared<lumi::SignalState>(name);
            for (int i = 0; i < 2; ++i) {
                s->exitingGuard().add([this](const std::shared_ptr<lumi::StatePayload>&) { ++calls; });
                s->enteringGuard().add([this](const std::shared_ptr<lumi::StatePayload>&) { ++calls; });
                s->tearDown().add([this](const std::shared_ptr<lumi::StatePayload>&) { ++calls; });
                s->entered().add([this](const std::shared_ptr<lumi::StatePayload>& p) { calls += p->hasBody() ? 2 : 1; });
                s->cancelled().add([this](const std::string&, const std::shared_ptr<lumi::StatePayload>&) { ++calls; });
            }
            decoder->states.push_back(s);
        }
        define(decoder->states);
        lumi::StateInjector(decoder).inject(*machine);
    }
    std::shared_ptr<lumi::TransitionController> controller;
    std::unique_ptr<lumi::StateMachine> machine;
    std::int64_t calls = 0;
};

// a -> b -> c -> d -> a, each a plain move asked for by the name of the next state.
void BM_SignalStateMachineRing(benchmark::State& state) {
    LumiMachine m([](auto& s) {
        s[0]->defineTrans("b", "b");
        s[1]->defineTrans("c", "c");
        s[2]->defineTrans("d", "d");
        s[3]->defineTrans("a", "a");
    });
    const std::array<std::string, 4> next = {"b", "c", "d", "a"};
    for (auto _ : state) {
        for (int i = 0; i < kActions; ++i) m.controller->action(next[static_cast<std::size_t>(i % 4)]);
    }
    benchmark::DoNotOptimize(m.calls);
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_SignalStateMachineRing)->Unit(benchmark::kMillisecond);

// a pushes into b ("@b"), b returns: the shape of a paid spin from idle.
void BM_SignalStateMachinePushAndReturn(benchmark::State& state) {
    LumiMachine m([](auto& s) {
        s[0]->defineTrans("@b", "@b");
        s[1]->defineTrans("RETURN", "RETURN");
    });
    for (auto _ : state) {
        for (int i = 0; i < kActions; i += 2) {
            m.controller->action("b");
            m.controller->action("RETURN");
        }
    }
    benchmark::DoNotOptimize(m.calls);
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_SignalStateMachinePushAndReturn)->Unit(benchmark::kMillisecond);

// The same ring in Boost.MSM (BoostMsmRing.cpp).
void BM_BoostMsmRing(benchmark::State& state) {
    BoostMsmRing ring;
    for (auto _ : state) ring.run(kActions);
    benchmark::DoNotOptimize(ring.calls());
    state.SetItemsProcessed(state.iterations() * kActions);
}
BENCHMARK(BM_BoostMsmRing)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
