// Scrolling a long list: 600 frames of a throw over a list of 1,000 items, each shown in a
// recycled renderer (a layout group holding a quad), driven frame by frame as the game's frame
// loop drives it (input, enter-frame, validation; nothing is drawn).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutGroupListItemRenderer.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"

using namespace lumi;
using namespace lumi::ui;

namespace {

constexpr double FRAME = 1.0 / 60;

class Row : public LayoutGroupListItemRenderer {
protected:
    void onSetup() override { addChild(std::make_shared<Quad>(400, 100)); }
    void onDataChange(const std::optional<Value>& item) override { shown_ = item ? item->asInteger().value_or(0) : -1; }

private:
    int64_t shown_ = -1;
};

void throwOverLongList(benchmark::State& state) {
    FrameDriver driver;
    auto list = std::make_shared<List>();
    list->setSize(400, 600);
    // Slow enough that the throw lasts the 600 frames.
    list->setDecelerationRate(0.9995);
    list->setScrollBarDisplayMode(ScrollBarDisplayMode::Floating);
    std::vector<Value> items;
    for (int i = 0; i < 1000; ++i) items.emplace_back(i);
    list->setDataProvider(std::make_shared<ListCollection>(items));
    list->setItemRendererFactory([] { return std::make_shared<Row>(); });
    driver.stage().addChild(list);
    driver.advance(FRAME);
    for (auto _ : state) {
        state.PauseTiming();
        list->setVerticalScrollPosition(0);
        driver.advance(FRAME);
        driver.touch(1, TouchPhase::Began, 200, 580);
        for (int i = 1; i <= 8; ++i) {
            driver.advance(FRAME);
            driver.touch(1, TouchPhase::Moved, 200, 580 - 60 * i);
        }
        driver.advance(FRAME);
        driver.touch(1, TouchPhase::Ended, 200, 580 - 60 * 8);
        state.ResumeTiming();
        driver.advance(FRAME, 600);
    }
    state.SetItemsProcessed(state.iterations() * 600);
    state.counters["renderers made"] = list->createdItemRendererCount();
    state.counters["end position"] = list->verticalScrollPosition();
}

BENCHMARK(throwOverLongList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
