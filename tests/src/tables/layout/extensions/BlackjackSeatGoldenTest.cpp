// Both seats of the table host drawn offscreen at the moments a round is watched: the deal
// landing, the dealer's reveal done, the discard done; compared with the committed picture
// (LUMI_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/display/Stage.h"
#include "platform/texture/PixelBuffer.h"
#include "src/tables/support/TableHostBed.h"
#include "src/tables/support/FrameStrip.h"
#include "support/GoldenImage.h"

namespace lumi {
namespace {

using testing::TableHostBed;

constexpr int W = 200, H = 150;

PixelBuffer strip(const std::vector<PixelBuffer>& frames) { return testing::frameStrip(frames, W, H); }

TEST(BlackjackSeatGoldenTest, a_round_of_deals_a_reveal_and_a_discard_drawn_at_their_moments) {
    TableHostBed bed;
    ApplicationConfig config;
    config.stageWidth = W;
    config.stageHeight = H;
    config.stageColor = 0x1E5A32;
    FrameDriver driver(config, true);
    // The table at a quarter of its size.
    auto table = std::make_shared<Sprite>();
    table->setScale(0.25);
    for (auto part : {std::static_pointer_cast<DisplayObject>(bed.host->shoe),
                      std::static_pointer_cast<DisplayObject>(bed.host->discard),
                      std::static_pointer_cast<DisplayObject>(bed.dealer),
                      std::static_pointer_cast<DisplayObject>(bed.player)})
        table->addChild(part);
    driver.stage().addChild(table);
    driver.advance(1.0 / 60);

    std::vector<PixelBuffer> frames;
    auto take = [&](double t) {
        bed.at(t);
        frames.push_back(driver.snapshot());
    };
    bed.player->dealCard(0, "Ah", false);
    bed.dealer->dealCard(0, "Xx", false);
    take(0.225 + 1e-6);
    bed.player->dealCard(0, "Kd", false);
    bed.dealer->dealCard(0, "9c", false);
    take(0.6);
    bed.dealer->replaceCard(0, 0, false, "7s");
    // The reveal's 1.25 s and the discard's 0.8 s, each with a few frames to spare.
    take(0.6 + 1.25 + 0.6);
    bed.player->clear();
    bed.dealer->clear();
    take(2.45 + 0.8 + 0.1);
    ASSERT_FALSE(frames[0].empty());
    testing::expectMatchesGolden(strip(frames), "src/tables/layout/extensions/golden/seat_round.png");
}

}  // namespace
}  // namespace lumi
