// Per-frame cost of skeletal animation: 20 skeletons of 30 bones (a chain of arms with one
// attachment each, all from one atlas), each advanced and painted every frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/clock/FrameClock.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/skeletal/SkeletonAnimation.h"
#include "platform/skeletal/SkeletonAttachmentLoader.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

// Writes the skeleton as JSON text, one slot, attachment and two-key animation per bone. The bones
// form a binary tree, as the parent of bone i is (i - 1) / 2: bones 1 and 2 hang from 0, and bone
// 5 from 2. A parent is thus always listed before its children.
std::string skeletonFile(int bones) {
    std::string b = R"({"name":"b0"})", s, skin, rotate;
    for (int i = 1; i < bones; ++i) {
        b += R"(,{"name":"b)" + std::to_string(i) + R"(","parent":"b)" + std::to_string((i - 1) / 2) + R"(","x":8})";
    }
    for (int i = 0; i < bones; ++i) {
        const std::string n = std::to_string(i);
        s += std::string(i ? "," : "") + R"({"name":"s)" + n + R"(","bone":"b)" + n + R"(","attachment":"a"})";
        // The paths cycle through r0 to r3, so bone 6 uses "r2"; AtlasLoader depends on that last
        // digit.
        skin += std::string(i ? "," : "") + R"("s)" + n + R"(":{"a":{"path":"r)" + std::to_string(i % 4) + R"(","width":8,"height":8}})";
        // The end angle differs per bone, from 10 to 39 for 30 bones, so no two follow the same
        // rotation.
        rotate += std::string(i ? "," : "") + R"("b)" + n + R"(":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":)" +
                  std::to_string(10 + i) + R"(}],"scale":[{"time":0,"x":1,"y":1},{"time":1,"x":1.2,"y":0.8}]})";
    }
    return R"({"bones":[)" + b + R"(],"slots":[)" + s + R"(],"skins":[{"name":"default","attachments":{)" + skin +
           R"(}}],"animations":{"sway":{"bones":{)" + rotate + "}}}}";
}

class AtlasLoader : public SkeletonAttachmentLoader {
public:
    AtlasLoader() {
        auto root = std::make_shared<Texture>(std::make_shared<TextureRoot>(64, 64));
        // Four 16 by 16 regions, at x = 0, 16, 32 and 48, cut from one root texture so that all
        // attachments share it.
        for (int i = 0; i < 4; ++i) regions.push_back(std::make_shared<Texture>(root, Rectangle{i * 16.0, 0, 16, 16}));
    }
    // Turns the last character into an index, "r2" giving 2, so a path has to end in a digit from
    // 0 to 3.
    std::shared_ptr<Texture> findTexture(std::string_view path) override { return regions[path.back() - '0']; }
    std::vector<std::shared_ptr<Texture>> regions;
};

// All skeletons are made from the same data and loader, but each has its own animation state to
// advance. A frame covers 20 * 30 = 600 attachments.
void BM_TwentySkeletonsOfThirtyBones(benchmark::State& state) {
    auto data = SkeletonData::readText(skeletonFile(30)).value;
    auto loader = std::make_shared<AtlasLoader>();
    auto scene = std::make_shared<Sprite>();
    FrameClock clock;
    for (int i = 0; i < 20; ++i) {
        auto s = std::make_shared<SkeletonAnimation>(data, loader);
        s->state().setAnimation(0, "sway", true);
        s->setPosition(40.0 * i, 100);
        scene->addChild(s);
        clock.add(s);
    }
    Painter painter;
    for (auto _ : state) {
        clock.advanceTime(1.0 / 60);
        painter.begin();
        painter.drawObject(*scene);
        benchmark::DoNotOptimize(painter.quadCount());
    }
    state.counters["draw_calls"] = double(painter.batchCount());
}
BENCHMARK(BM_TwentySkeletonsOfThirtyBones);

}  // namespace

BENCHMARK_MAIN();
