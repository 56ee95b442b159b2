// A one-card scene drawn offscreen: a card dealt from the shoe and turned face up, and the
// dealer's hole card revealed under its neighbour, each as a strip of moments compared with
// the committed picture (LUMI_UPDATE_GOLDEN=1 writes it anew).
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "platform/app/FrameDriver.h"
#include "platform/display/Stage.h"
#include "platform/texture/PixelBuffer.h"
#include "src/tables/support/FrameStrip.h"
#include "support/GoldenImage.h"
#include "tables/animations/BasicCardDealAnimation.h"
#include "tables/animations/DealerSpatulaCardFlipAnimation.h"
#include "src/tables/support/CardBed.h"

namespace lumi {
namespace {

using testing::CardBed;

constexpr int W = 200, H = 120;

PixelBuffer strip(const std::vector<PixelBuffer>& frames) { return testing::frameStrip(frames, W, H); }

struct Scene {
    Scene() {
        ApplicationConfig config;
        config.stageWidth = W;
        config.stageHeight = H;
        config.stageColor = 0x1E5A32;
        driver = std::make_unique<FrameDriver>(config, true);
        // The hand's card layer, drawn at a quarter of the layout's size.
        bed.layer->setScale(0.25);
        driver->stage().addChild(bed.layer);
        // One frame brings the renderer up; the tween clock is moved by the bed alone.
        driver->advance(1.0 / 60);
    }
    PixelBuffer take(double t) {
        bed.at(t);
        return driver->snapshot();
    }

    CardBed bed;
    std::unique_ptr<FrameDriver> driver;
};

TEST(CardAnimationsGoldenTest, a_deal_of_0_15_s_and_a_reveal_of_0_75_s_drawn_at_their_moments) {
    {
        Scene scene;
        auto card = scene.bed.card(700, 90);
        card->setCardFace("Qs");
        BasicCardDealAnimation deal(CardBed::settings({{"card", Value(card)},
                                                       {"duration", Value(0.15)},
                                                       {"x", Value(150)},
                                                       {"y", Value(300)},
                                                       {"startRotation", Value(-std::numbers::pi / 4)},
                                                       {"endRotation", Value(0)},
                                                       {"beginFlipEase", Value("Expo.easeIn")},
                                                       {"endFlipEase", Value("Expo.easeOut")},
                                                       {"moveEase", Value("Expo.easeInOut")}}),
                                    scene.bed.scheduler);
        deal.play();
        std::vector<PixelBuffer> frames;
        for (double t : {0.0, 0.075, 0.15, 0.2, 0.225, 0.25}) frames.push_back(scene.take(t + 1e-6));
        ASSERT_FALSE(frames[0].empty());
        testing::expectMatchesGolden(strip(frames), "src/tables/animations/golden/card_deal.png");
    }
    {
        Scene scene;
        auto hole = scene.bed.card(250, 240);
        auto neighbour = scene.bed.card(429, 240);
        neighbour->setCardFace("Kd");
        neighbour->setIsFaceUp(true);
        hole->setCardFace("Ah");
        DealerSpatulaCardFlipAnimation reveal(
            CardBed::settings({{"card", Value(hole)}, {"card2", Value(neighbour)}, {"duration", Value(0.75)}}),
            scene.bed.scheduler);
        reveal.play();
        std::vector<PixelBuffer> frames;
        for (double t : {0.0, 0.1875, 0.375, 0.5625, 0.75}) frames.push_back(scene.take(t + 1e-6));
        testing::expectMatchesGolden(strip(frames), "src/tables/animations/golden/card_reveal.png");
    }
}

}  // namespace
}  // namespace lumi
