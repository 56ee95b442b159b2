/*
 * Checks how a Slider turns touches into stepped values and how an ImageLoader fits a texture into
 * its size. The slider needs a stage and frames, since its touches come through the driver; the
 * loader is laid out by calling validate directly. Both tests also count events, so a repeated or
 * needless one fails them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/FrameDriver.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/Slider.h"

namespace lumi::ui {
namespace {

TEST(SliderTest, dragging_the_thumb_and_touching_the_track_move_the_value_in_steps_with_one_change_each) {
    FrameDriver driver;
    auto slider = std::make_shared<Slider>();
    slider->setTrackSkin(std::make_shared<Quad>(200, 10));
    slider->setThumbSkin(std::make_shared<Quad>(20, 20));
    slider->setMaximum(100);
    slider->setStep(10);
    slider->setPosition(100, 100);
    std::vector<double> changes;
    slider->addEventListener(Event::CHANGE, [&](Event&) { changes.push_back(slider->value()); });
    driver.stage().addChild(slider);
    driver.advance(1.0 / 60);
    EXPECT_EQ(slider->width(), 200);
    // The thumb's centre travels from 10 to 190 on the track, 180 points for values 0 to 100. A
    // touch 90 points along that way means 50 and puts the thumb's left edge at 90.
    driver.touch(1, TouchPhase::Began, 100 + 10 + 90, 110);  // the track's middle: 50
    driver.advance(1.0 / 60);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(slider->thumbSkin()->x(), 90);
    driver.touch(1, TouchPhase::Moved, 100 + 10 + 180 + 50, 110);  // past the end
    driver.advance(1.0 / 60);
    driver.touch(1, TouchPhase::Ended, 400, 110);
    driver.advance(1.0 / 60);
    EXPECT_EQ(slider->value(), 100);
    slider->setValue(33);
    EXPECT_EQ(slider->value(), 30) << "snapped to the step";
    // Neither the value it already has nor NaN may add an entry, which leaves three changes.
    slider->setValue(30);
    slider->setValue(std::nan(""));
    EXPECT_EQ(changes, (std::vector<double>{50, 100, 30}));
}

TEST(ImageLoaderTest, a_texture_fits_the_room_keeping_its_aspect_and_a_url_is_refused) {
    auto texture = std::make_shared<Texture>(std::make_shared<TextureRoot>(100, 50));
    auto loader = std::make_shared<ImageLoader>();
    int complete = 0;
    loader->addEventListener(Event::COMPLETE, [&](Event&) { ++complete; });
    loader->setSource(texture);
    loader->validate();
    EXPECT_EQ(loader->width(), 100) << "without a size: the texture's";
    EXPECT_EQ(complete, 1);
    loader->setSize(200, 200);
    loader->validate();
    // The smaller of 200 / 100 and 200 / 50 wins, so the image is 200 x 100 and the 100 points
    // left over are split into 50 above and below. Without the aspect the height scales by 4 on
    // its own.
    EXPECT_EQ(loader->image()->scaleX(), 2);
    EXPECT_EQ(loader->image()->y(), 50) << "centred";
    loader->setMaintainAspectRatio(false);
    loader->validate();
    EXPECT_EQ(loader->image()->scaleY(), 4);
    EXPECT_EQ(complete, 1) << "complete follows a new texture only";

    std::vector<std::string> errors;
    auto old = KitReport::setSink([&](std::string_view m, bool error) {
        if (error) errors.emplace_back(m);
    });
    loader->setSourceUrl("https://example.invalid/picture.png");
    // Put back before the checks, because the sink refers to the local errors list.
    KitReport::setSink(std::move(old));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(loader->source(), texture);
}

}  // namespace
}  // namespace lumi::ui
