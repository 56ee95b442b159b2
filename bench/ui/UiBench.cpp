// Validating the UI kit's controls: 500 anchored controls laid out again after the stage changes
// size (what a window resize or a new device profile costs), and the same under a vertical
// layout.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include "platform/display/Stage.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"

using namespace lumi;
using namespace lumi::ui;

namespace {

// Builds the tree to be measured: controls sit directly in the anchored root, or in a holder with
// a vertical layout that is itself anchored inside the root.
std::shared_ptr<Stage> screen(int controls, bool vertical) {
    auto stage = std::make_shared<Stage>(1280, 720);
    auto root = std::make_shared<LayoutGroup>();
    root->setLayout(std::make_shared<AnchorLayout>());
    root->setLayoutData(std::make_shared<AnchorLayoutData>(0, 0, 0, 0));
    std::shared_ptr<LayoutGroup> holder = root;
    if (vertical) {
        holder = std::make_shared<LayoutGroup>();
        holder->setLayout(std::make_shared<VerticalLayout>());
        holder->setLayoutData(std::make_shared<AnchorLayoutData>(0, 0, 0, 0));
        root->addChild(holder);
    }
    for (int i = 0; i < controls; ++i) {
        auto child = std::make_shared<LayoutGroup>();
        auto data = std::make_shared<AnchorLayoutData>();
        data->setPercentWidth(50);
        // Tops cycle through 0 to 39, so control 40 gets the same top as control 0.
        data->setTop(i % 40);
        data->setHorizontalCenter(0);
        child->setLayoutData(data);
        // Only the vertical case gives a width in numbers; the anchored one passes NaN beside the
        // 50 percent set above.
        child->setSize(vertical ? 100 : std::numeric_limits<double>::quiet_NaN(), 10);
        holder->addChild(child);
    }
    stage->addChild(root);
    // Lays everything out once before returning, which keeps the first validation out of the timed
    // loop.
    stage->dispatchEventWith(Stage::VALIDATE);
    return stage;
}

void validateAfterResize(benchmark::State& state, bool vertical) {
    auto stage = screen(static_cast<int>(state.range(0)), vertical);
    bool wide = false;
    for (auto _ : state) {
        // Flips before use: the stage starts at 1280x720, so the first pass sets 1024x768, the
        // second 1280x720 again. No pass repeats the size before it, which would leave no resize
        // to measure.
        wide = !wide;
        stage->setStageSize(wide ? 1024 : 1280, wide ? 768 : 720);
        stage->dispatchEventWith(Stage::VALIDATE);
    }
    // Counts controls, not resizes: with 500 controls, each pass adds 500 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ValidateAnchoredAfterResize(benchmark::State& state) { validateAfterResize(state, false); }
void BM_ValidateVerticalAfterResize(benchmark::State& state) { validateAfterResize(state, true); }

}  // namespace

BENCHMARK(BM_ValidateAnchoredAfterResize)->Arg(500);
BENCHMARK(BM_ValidateVerticalAfterResize)->Arg(500);

BENCHMARK_MAIN();
