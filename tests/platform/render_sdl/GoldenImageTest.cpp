// The demo scene drawn offscreen must match the committed golden image. To accept a change
// on purpose, run with LUMI_UPDATE_GOLDEN=1 and look at the new image before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/display/Stage.h"
#include "platform/image/ImageCodec.h"
#include "platform/render_sdl/SdlRenderer.h"
#include "platform/texture/GraphicsContext.h"
#include "tools/displaydemo/DemoScene.h"

using namespace lumi;

namespace {

const std::string goldenPath = std::string(LUMI_SOURCE_DIR) + "/tests/platform/render_sdl/golden/demo_scene.png";
const std::string assets = std::string(LUMI_SOURCE_DIR) + "/tests/platform/texture/fixtures";

// A summary of how far two images of the same size differ: a slight shift over the whole picture
// shows in the mean, a strong change in a small area shows in the share.
struct Difference {
    double meanChannelDelta = 0;
    double shareOff = 0;  // pixels with a channel more than 16 off
};

// Walks both buffers four bytes, one pixel, at a time. b is read at a's indices, so both need the
// same size, and a must not be empty because its size is the divisor.
Difference compare(const PixelBuffer& a, const PixelBuffer& b) {
    Difference d;
    long total = 0, off = 0;
    for (std::size_t i = 0; i < a.bytes().size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int delta = std::abs(int(a.bytes()[i + c]) - int(b.bytes()[i + c]));
            total += delta;
            worst = std::max(worst, delta);
        }
        // A pixel counts once however many of its channels differ. A worst difference of 16 is
        // still tolerated, 17 is not.
        if (worst > 16) ++off;
    }
    // With 100 pixels and one channel off by 40, the mean is 40 / 400 = 0.1 and the share is 1 /
    // 100 = 0.01.
    d.meanChannelDelta = double(total) / double(a.bytes().size());
    d.shareOff = double(off) / double(a.bytes().size() / 4);
    return d;
}

}  // namespace

TEST(GoldenImageTest, the_demo_scene_renders_as_committed) {
    // 320 x 180 stage in a 640 x 400 window: doubled, with 20-pixel bars above and below.
    auto renderer = SdlRenderer::createOffscreen(640, 400);
    ASSERT_TRUE(renderer);
    renderer->setViewport(Viewport(Viewport::letterbox(DemoScene::WIDTH, DemoScene::HEIGHT, 640, 400),
                                   DemoScene::WIDTH, DemoScene::HEIGHT));
    auto stage = std::make_shared<Stage>(DemoScene::WIDTH, DemoScene::HEIGHT);
    GraphicsContext context;
    auto scene = DemoScene::build(*stage, context, assets);
    ASSERT_TRUE(scene.ok()) << scene.error;
    PixelBuffer frame = renderer->renderAndCapture(stage.get(), nullptr);
    ASSERT_FALSE(frame.empty());

    // Only the presence of the variable is tested, so even the value 0 rewrites the image. This
    // comes before the golden is read, so it also works when none exists yet.
    if (std::getenv("LUMI_UPDATE_GOLDEN")) {
        auto png = ImageCodec::encodePng(frame);
        std::ofstream(goldenPath, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        GTEST_SKIP() << "golden image rewritten: " << goldenPath;
    }
    std::ifstream in(goldenPath, std::ios::binary);
    ASSERT_TRUE(in) << "no golden image at " << goldenPath;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto golden = ImageCodec::decode(bytes);
    ASSERT_TRUE(golden.ok()) << golden.error;
    // The sizes must match before compare runs, since it indexes both buffers alike.
    ASSERT_EQ(golden.value->width(), frame.width());
    ASSERT_EQ(golden.value->height(), frame.height());
    Difference d = compare(frame, *golden.value);
    EXPECT_LT(d.meanChannelDelta, 0.5);
    // For a frame of 640 x 400 = 256000 pixels, the share allows at most 511 of them to be clearly
    // off.
    EXPECT_LT(d.shareOff, 0.002);
}
