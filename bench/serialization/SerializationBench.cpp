// The object mapper over an answer of many typed records: building, writing back, disposal.

#include <benchmark/benchmark.h>

#include "core/record/ClassRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/serialization/Serialization.h"
#include "src/server/serialization/MapperFixtures.h"

using namespace lumi;

namespace {

// Builds the untyped input: an array of records that name their class in "_type". Each machine is
// given its one reward three times, once as a field and twice in the "rewards" list, so nested
// records and lists are both exercised.
Value answer(int machines) {
    auto list = Array::make();
    for (int i = 0; i < machines; ++i) {
        auto reward = Object::make();
        reward->set("_type", "com.vantrelgames.common.data.PrizeWheelPendingReward");
        reward->set("id", i);
        reward->set("label", "wheel");
        reward->set("spins", 3);
        auto m = Object::make();
        m->set("_type", "com.vantrelgames.slots.data.Machine");
        m->set("count", i);
        m->set("amount", "12.5");
        m->set("label", "machine");
        m->set("active", true);
        m->set("reward", Value(reward));
        m->set("numbers", Array::make({1, 2, 3, 4}));
        m->set("rewards", Array::make({Value(reward), Value(reward)}));
        list->push(Value(m));
    }
    return Value(list);
}

const ClassRegistry& registry() {
    static ClassRegistry r;
    // Fills the registry on the first call only; later benchmarks find it non-empty and reuse it.
    if (r.size() == 0) fixtures::registerAll(r);
    return r;
}

void fromObject(benchmark::State& state) {
    SerializationContext::shared().setRegistry(registry());
    const Value data = answer(static_cast<int>(state.range(0)));
    Serialization mapper(false, false, false);
    mapper.addDefaultPackage("dataModel");
    for (auto _ : state) {
        // A fresh target for every iteration, so each copy starts from an empty list; releasing
        // that list is timed as well.
        auto list = Array::make();
        mapper.copyFields(data, Value(list));
        benchmark::DoNotOptimize(list);
    }
    // Items are machines: 5 iterations at 1000 make 5000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(fromObject)->Arg(100)->Arg(1000);

void toObject(benchmark::State& state) {
    SerializationContext::shared().setRegistry(registry());
    Serialization mapper(false, false, false);
    mapper.addDefaultPackage("dataModel");
    auto built = Array::make();
    // The typed records are built once, before the timing, and every iteration writes the same
    // ones back.
    mapper.copyFields(answer(static_cast<int>(state.range(0))), Value(built));
    for (auto _ : state) benchmark::DoNotOptimize(mapper.toObject(Value(built)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(toObject)->Arg(1000);

void disposeObject(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // Disposal uses up its input, so each iteration needs a new answer, built while the clock
        // is paused. The local handle goes out of scope after timing has resumed.
        const Value data = answer(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        Serialization::disposeObject(data);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(disposeObject)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
