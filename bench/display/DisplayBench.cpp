// Per-frame cost of the display list: advancing and painting a tree of 2,000 objects with 200
// animatables (render to nothing: the tree walk and batching without a graphics library), and
// drawing a 1280 x 720 scene offscreen with SDL's software renderer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/clock/FrameClock.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

using namespace lumi;

namespace {

// Changes its target's rotation and alpha on every advance, so a frame doesn't find the same state
// as the one before. It shares ownership of the target, which therefore lives at least as long as
// the spinner.
class Spinner : public Animatable {
public:
    explicit Spinner(std::shared_ptr<DisplayObject> target) : target_(std::move(target)) {}
    void advanceTime(double seconds) override {
        time_ += seconds;
        target_->setRotation(time_);
        // The sine is scaled into the range 0 to 1; at time 0 the alpha is 0.5.
        target_->setAlpha(0.5 + 0.5 * std::sin(time_));
    }

private:
    std::shared_ptr<DisplayObject> target_;
    double time_ = 0;
};

// Holds together what a benchmark has to keep alive while it runs: the tree, the clock that drives
// the spinners and the textures the images were made from.
struct Scene {
    std::shared_ptr<Stage> stage;
    FrameClock clock;
    std::vector<std::shared_ptr<Texture>> textures;
};

// 100 groups of one sprite and 19 children (images and quads): 2,000 objects. Every tenth
// child spins, which makes 200 animatables; every group listens for enter-frame.
std::unique_ptr<Scene> buildScene(double width, double height) {
    auto scene = std::make_unique<Scene>();
    scene->stage = std::make_shared<Stage>(width, height, 0x102030);
    auto root = std::make_shared<TextureRoot>(256, 256);
    PixelBuffer pixels(256, 256, 0xFFFFFFFF);
    // Opaque pixels with x as red, y as green and a constant blue, so pixel (64, 0) is 0xFF400080
    // and no two pixels of the texture are equal.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) pixels.setPixel(x, y, 0xFF000000 | uint32_t(x) << 16 | uint32_t(y) << 8 | 0x80);
    root->upload(pixels);
    auto atlas = std::make_shared<Texture>(root);
    // Cuts the 256 x 256 texture into a 4 x 4 grid of 64-pixel tiles, row by row: tile 6 starts at
    // (128, 64). All of them rest on the one uploaded root.
    for (int i = 0; i < 16; ++i) {
        scene->textures.push_back(std::make_shared<Texture>(atlas, Rectangle{double(i % 4) * 64, double(i / 4) * 64, 64, 64}));
    }
    int made = 0;
    for (int g = 0; g < 100; ++g) {
        auto group = std::make_shared<Sprite>();
        // Spreads the groups without random numbers, so every run gets the same layout. The
        // remainder keeps a group's origin at least 100 short of the right and bottom edges: at
        // 1280 x 720, group 20 lands at (760, 440).
        group->setPosition(std::fmod(g * 97.0, width - 100), std::fmod(g * 53.0, height - 100));
        // The listener does nothing; it is there so that broadcasting enter-frame has a handler to
        // call in each group.
        group->addEventListener(Event::ENTER_FRAME, [](Event&) {});
        scene->stage->addChild(group);
        ++made;
        for (int c = 0; c < 19; ++c, ++made) {
            std::shared_ptr<DisplayObject> child;
            // Children 0, 3, 6 up to 18 are quads and the others images, so a group has 7 quads
            // among 12 images and the two kinds alternate in drawing order.
            if (c % 3 == 0) {
                child = std::make_shared<Quad>(20, 20, 0x40A0E0);
            } else {
                // Adding g shifts the choice of tile from group to group, so neighbouring groups
                // don't start with the same one.
                auto image = std::make_shared<Image>(scene->textures[(g + c) % 16]);
                image->setScale(0.5);
                child = image;
            }
            child->setPosition(c * 5.0, c * 3.0);
            child->setPivot(10, 10);
            group->addChild(child);
            if (made % 10 == 0) scene->clock.add(std::make_shared<Spinner>(child));
        }
    }
    return scene;
}

// The clock and the enter-frame broadcast run before painting, so the walk sees the state of the
// new frame. One painter serves all iterations, with begin() opening each frame, and the counters
// are read only after the timing.
void BM_AdvanceAndPaint2000Objects(benchmark::State& state) {
    auto scene = buildScene(2048, 1152);
    Painter painter;
    for (auto _ : state) {
        scene->clock.advanceTime(1.0 / 60);
        scene->stage->broadcastEnterFrame(1.0 / 60);
        painter.begin();
        painter.drawObject(*scene->stage);
        benchmark::DoNotOptimize(painter.quadCount());
    }
    state.counters["quads"] = double(painter.quadCount());
    state.counters["batches"] = double(painter.batchCount());
}
BENCHMARK(BM_AdvanceAndPaint2000Objects)->Unit(benchmark::kMicrosecond);

// Times the clock and the drawing only; enter-frame is not broadcast here. The stage has the size
// of the offscreen target, and nullptr is passed because there is no second tree to draw.
void BM_OffscreenRender1280x720(benchmark::State& state) {
    auto scene = buildScene(1280, 720);
    auto renderer = SdlRenderer::createOffscreen(1280, 720);
    if (!renderer) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (auto _ : state) {
        scene->clock.advanceTime(1.0 / 60);
        renderer->renderFrame(scene->stage.get(), nullptr);
    }
    state.counters["drawCalls"] = double(renderer->lastDrawCalls());
}
BENCHMARK(BM_OffscreenRender1280x720)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
