/*
 * Checks SignalArray, which listens to a list of signals and dispatches a target once each of them
 * has fired. Order and repeats do not matter, and after the one dispatch the array is spent. Its
 * listeners last only as long as the array, so the owner must keep it alive while waiting.
 */
#include "core/signals/SignalArray.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace lumi {
namespace {

struct SignalArrayFixture {
    std::shared_ptr<BaseSignal> target = std::make_shared<BaseSignal>("target");
    std::vector<std::shared_ptr<BaseSignal>> signals{std::make_shared<BaseSignal>("a"), std::make_shared<BaseSignal>("b"),
                                                     std::make_shared<BaseSignal>("c")};
    int fired = 0;
    SignalArrayFixture() {
        // The listener captures this, so a fixture must stay where it was built and not be copied
        // or moved. The target is dispatched without values.
        target->add([this](const ValueList& v) {
            EXPECT_TRUE(v.empty());
            ++fired;
        });
    }
};

TEST(SignalArrayTest, fires_once_after_all_signals_fired_in_any_order_and_never_again) {
    const std::vector<std::array<int, 3>> orders{{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        SignalArrayFixture f;
        SignalArray array(f.target, f.signals);
        f.signals[order[0]]->dispatch();
        // The repeat must not count as a second signal: after three dispatches only two different
        // signals have fired, so the target stays quiet.
        f.signals[order[0]]->dispatch();
        f.signals[order[1]]->dispatch();
        EXPECT_EQ(f.fired, 0);
        f.signals[order[2]]->dispatch();
        EXPECT_EQ(f.fired, 1);
        EXPECT_TRUE(array.dispatched());
        for (auto& s : f.signals) s->dispatch();
        EXPECT_EQ(f.fired, 1);
    }
}

TEST(SignalArrayTest, an_empty_list_never_fires) {
    SignalArrayFixture f;
    // With nothing to wait for, no dispatch ever completes the set, so the target is not fired at
    // construction either.
    SignalArray array(f.target, {});
    for (auto& s : f.signals) s->dispatch();
    EXPECT_EQ(f.fired, 0);
    EXPECT_FALSE(array.dispatched());
}

TEST(SignalArrayTest, dropping_the_array_leaves_no_listener_on_the_awaited_signals) {
    SignalArrayFixture f;
    {
        SignalArray array(f.target, f.signals);
        EXPECT_EQ(f.signals[0]->numListeners(), 1u);
    }
    EXPECT_EQ(f.signals[0]->numListeners(), 0u);
    for (auto& s : f.signals) s->dispatch();
    EXPECT_EQ(f.fired, 0);
}

}  // namespace
}  // namespace lumi
