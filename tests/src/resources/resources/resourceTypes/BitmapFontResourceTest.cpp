/*
 * Follows a BitmapFontResource from its two parts, an XML description and a PNG, to a font entered
 * in the bed's registry, and out again on disposal. Parts come from a scripted download or
 * directly through setContent(), with the XML first in both cases. The tests also cover a lost
 * graphics context and the substitute texture left after a final failure. The registry, the font
 * and its texture are checked together, since they must agree at each stage.
 */
#include "resources/resources/resourceTypes/BitmapFontResource.h"

#include <gtest/gtest.h>

#include "platform/loading/BinaryLoader.h"
#include "platform/loading/LoaderQueue.h"
#include "platform/loading/XmlLoader.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/value/Object.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::answer;
using testing::bytesValue;
using testing::ResourceTestBed;
using testing::TextureSettings;

constexpr const char* kXmlUrl = "http://cdn.vantrelgames.com/fonts/PixelFont.xml";
constexpr const char* kPngUrl = "http://cdn.vantrelgames.com/fonts/PixelFont.png";

std::string fontXml() { return testing::readFixtureText("platform/texture/fixtures/pixel_font.xml"); }
std::vector<uint8_t> fontPng() { return testing::readFixture("platform/texture/fixtures/pixel_font.png"); }

TEST(BitmapFontResource, registers_its_font_under_its_name_and_disposal_unregisters_it_before_the_texture_goes) {
    TextureSettings settings(2);
    ResourceTestBed bed;
    // Answers are scripted in the order of the queue's children below: the XML at index 0, the PNG
    // at index 1.
    bed.loading.fake->script(answer(200, fontXml()));
    bed.loading.fake->script(answer(200, testing::text(fontPng())));
    auto font = bed.make<BitmapFontResource>({kXmlUrl, kPngUrl});
    auto queue = std::dynamic_pointer_cast<LoaderQueue>(font->loader());
    ASSERT_TRUE(queue);
    EXPECT_TRUE(dynamic_cast<XmlLoader*>(queue->childAt(0).get()));
    EXPECT_TRUE(dynamic_cast<BinaryLoader*>(queue->childAt(1).get()));
    bed.start(*font);
    bed.runUntil("complete");
    ASSERT_TRUE(font->bitmapFont());
    EXPECT_EQ(bed.fonts->find("PixelFont"), font->bitmapFont());
    EXPECT_EQ(font->scale(), 2);
    // Held in a local so that the texture's root can still be examined after dispose().
    auto texture = font->texture();

    font->dispose();
    EXPECT_FALSE(bed.fonts->contains("PixelFont"));
    EXPECT_FALSE(texture->root()->hasData());
    EXPECT_FALSE(font->bitmapFont());
}

TEST(BitmapFontResource, takes_scale_1_when_told_not_to_use_the_texture_scale_and_is_not_rebuilt_after_a_lost_context) {
    TextureSettings settings(2);
    ResourceTestBed bed;
    auto properties = Object::make();
    // Overrides the texture scale of 2 set above, so the font must report 1. The property is set
    // before the content because the scale is needed when the font is built.
    properties->set("useTextureScale", Value(false));
    auto font = bed.make<BitmapFontResource>({"fonts/PixelFont.xml", "fonts/PixelFont.png"});
    font->setProperties(Value(properties));
    font->setFromBundle(std::make_shared<DataBundle>(Object::make("DataBundle")));
    font->setContent({Value::xml(fontXml()), bytesValue(fontPng())});
    bed.frame();
    ASSERT_TRUE(font->bitmapFont());
    EXPECT_EQ(font->scale(), 1);
    // The address serves as identity: a font built anew with equal contents would not satisfy the
    // comparisons below.
    const auto* built = font->bitmapFont().get();
    // The context is lost, created again and given a frame. Afterwards the texture root must have
    // data while the font object and its registration stay the same.
    bed.graphics->lose();
    bed.graphics->created("again");
    bed.frame();
    EXPECT_EQ(font->bitmapFont().get(), built);
    EXPECT_TRUE(font->texture()->root()->hasData());
    EXPECT_EQ(bed.fonts->find("PixelFont").get(), built);
}

TEST(BitmapFontResource, after_a_final_failure_it_completes_with_an_opaque_black_texture_and_registers_nothing) {
    TextureSettings settings;
    ResourceTestBed bed;
    for (int i = 0; i < 3; ++i) {
        // Well-formed XML with an empty common element, so the download succeeds and the failure
        // lies in the font data. Each attempt fetches both files, which makes 3 * 2 = 6 requests.
        bed.loading.fake->script(answer(200, "<font><common/></font>"));
        bed.loading.fake->script(answer(200, testing::text(fontPng())));
    }
    auto font = bed.make<BitmapFontResource>({kXmlUrl, kPngUrl});
    bed.start(*font);
    bed.runUntil("complete");
    EXPECT_EQ(bed.loading.fake->sent().size(), 6u);
    // Both flags hold at once: a final failure still ends in completion, so code that waits for
    // the font can go on. It must check bitmapFont(), which stays null.
    EXPECT_TRUE(font->didFail());
    EXPECT_TRUE(font->isLoaded());
    EXPECT_FALSE(font->bitmapFont());
    EXPECT_FALSE(bed.fonts->contains("PixelFont"));
    ASSERT_TRUE(font->texture());
    EXPECT_EQ(font->width(), 64u);
    EXPECT_TRUE(testing::allAlpha(*font->texture(), 255));
    // 0xFF000000 has alpha 255 and zero in its three colour channels. The line before checks alpha
    // only, so the sampled pixel is what shows the colour to be black.
    EXPECT_EQ(font->texture()->root()->pixels().pixel(10, 10), 0xFF000000u);
    EXPECT_TRUE(bed.errors->reports.empty());

    auto empty = bed.make<BitmapFontResource>({"a.xml", "a.png"});
    // Caught by hand because the message is checked as well as the type. ADD_FAILURE() covers the
    // case where setContent() returns normally.
    try {
        empty->setContent({Value::null(), bytesValue(fontPng())});
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No font data.");
    }
}

}  // namespace
}  // namespace lumi
