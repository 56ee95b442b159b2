/*
 * Checks how a TextureAtlasResource joins a descriptor and an image into one atlas. Downloads run
 * both parts through a loader queue, descriptor first, and a failed part costs the whole attempt;
 * setContent takes the same two parts as a list in the same order. The outcomes covered are a
 * finished atlas, a thrown error with details, and a substitute texture without an atlas once the
 * attempts are used up. A lost graphics context is the last case, where existing objects have to
 * be refilled and not replaced.
 */
#include "resources/resources/resourceTypes/TextureAtlasResource.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "core/error/VTGError.h"
#include "platform/loading/BinaryLoader.h"
#include "platform/loading/LoaderQueue.h"
#include "platform/loading/TextLoader.h"
#include "platform/loading/XmlLoader.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/resources/XmlDocumentValue.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::answer;
using testing::bytesValue;
using testing::ResourceTestBed;
using testing::TextureSettings;
using Lines = std::vector<std::string>;

constexpr const char* kJsonUrl = "http://cdn.vantrelgames.com/images2/Symbols.json";
constexpr const char* kPngUrl = "http://cdn.vantrelgames.com/images2/Symbols.png";

std::string symbolsJson() { return testing::readFixtureText("platform/texture/fixtures/symbols.json"); }
std::string symbolsXml() { return testing::readFixtureText("platform/texture/fixtures/symbols.xml"); }
std::vector<uint8_t> symbolsPng() { return testing::readFixture("platform/texture/fixtures/symbols.png"); }  // 64 x 64
// Its content does not matter: setting a bundle marks the resource's content as coming from one.
std::shared_ptr<DataBundle> someBundle() { return std::make_shared<DataBundle>(Object::make("DataBundle")); }

// True if part i of the queue is a T or derives from it. A failed dynamic_cast on a pointer gives
// null, so a part of another kind is simply false.
template <typename T>
bool partIs(LoaderQueue& queue, std::size_t i) {
    return dynamic_cast<T*>(queue.childAt(i).get()) != nullptr;
}

TEST(TextureAtlasResource, loads_through_a_two_part_queue_whose_descriptor_loader_follows_the_url) {
    ResourceTestBed bed;
    struct Row {
        const char* descriptor;
        int kind;  // 0 XML, 1 text, 2 binary
    };
    // The url alone decides, and a query does not hide the ending. "a.xml.json" fits both text
    // formats and gets the XML loader, so XML has precedence; an ending that is neither, such as
    // ".atlas", falls back to binary.
    const Row rows[] = {{"images2/A.xml", 0}, {"images2/A.json?v=1", 1}, {"images2/A.atlas", 2}, {"a.xml.json", 0}};
    for (const Row& row : rows) {
        auto atlas = bed.make<TextureAtlasResource>({row.descriptor, "images2/A.png?v=1"});
        auto queue = std::dynamic_pointer_cast<LoaderQueue>(atlas->loader());
        ASSERT_TRUE(queue) << row.descriptor;
        EXPECT_EQ(queue->maxConnections(), 8);
        EXPECT_FALSE(queue->autoStart());
        ASSERT_EQ(queue->numChildren(), 2u);
        EXPECT_EQ(partIs<XmlLoader>(*queue, 0), row.kind == 0) << row.descriptor;
        EXPECT_EQ(partIs<TextLoader>(*queue, 0), row.kind == 1) << row.descriptor;
        EXPECT_EQ(partIs<BinaryLoader>(*queue, 0), row.kind == 2) << row.descriptor;
        ASSERT_TRUE(partIs<BinaryLoader>(*queue, 1));
        // The image url keeps its query.
        EXPECT_EQ(static_cast<Loader*>(queue->childAt(1).get())->url(), "images2/A.png?v=1");
    }
}

TEST(TextureAtlasResource, a_download_builds_the_atlas_and_offers_the_descriptor_and_the_image_to_the_cache) {
    // The profile's scale is 2 here, so that it differs from the scale of 1 in the descriptor and
    // the check below can tell which was taken.
    TextureSettings settings(2);
    ResourceTestBed bed;
    // Scripted in the order of the queue's parts: first the descriptor, then the image.
    bed.loading.fake->script(answer(200, symbolsJson()));
    bed.loading.fake->script(answer(200, testing::text(symbolsPng())));
    auto atlas = bed.make<TextureAtlasResource>({kJsonUrl, kPngUrl});
    bed.start(*atlas);
    bed.runUntil("complete");
    ASSERT_TRUE(atlas->textureAtlas());
    EXPECT_TRUE(atlas->textureAtlas()->getTexture("cherry"));
    EXPECT_EQ(atlas->scale(), 1) << "the descriptor's own scale";
    EXPECT_EQ(bed.cache->offered, (Lines{std::string(kJsonUrl) + " string", std::string(kPngUrl) + " byte array"}));
    // The signal's sub name joins both urls, since one resource stands for two downloads.
    EXPECT_EQ(atlas->onLoadComplete().subName(), std::string(kJsonUrl) + " + " + kPngUrl);
}

TEST(TextureAtlasResource, takes_the_descriptors_own_scale_when_it_is_a_number_else_the_profiles) {
    TextureSettings settings(2);
    auto document = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(document->load_string(R"(<atlas scale="0.5"><region name="a" x="0" y="0" width="8" height="8"/></atlas>)"));
    auto withoutScale = Object::make();
    withoutScale->set("regions", Value(Array::make()));
    auto textScale = Object::make();
    textScale->set("scale", Value("abc"));
    textScale->set("regions", Value(Array::make()));
    struct Row {
        const char* what;
        Value descriptor;
        double scale;
    };
    // The two formats differ on odd numbers: the XML scale "1.5x" is read as far as it is a number
    // and gives 1.5, while the JSON text "abc" gives none and leaves the profile's 2.
    const Row rows[] = {
        {"JSON text with scale 1", Value(symbolsJson()), 1},
        {"a JSON object without scale", Value(withoutScale), 2},
        {"a JSON scale that is no number", Value(textScale), 2},
        {"XML text", Value::xml(R"(<atlas scale="1.5x"/>)"), 1.5},
        {"XML bytes without scale", bytesValue({'<', 'a', '/', '>'}), 2},
        {"an XML document", Value(std::make_shared<XmlDocumentValue>(document)), 0.5},
    };
    for (const Row& row : rows) {
        ResourceTestBed bed;
        auto atlas = bed.make<TextureAtlasResource>({"a.json", "a.png"});
        atlas->setFromBundle(someBundle());
        try {
            // The image is in the GPU layer's own format, which makes its texture during this
            // call, so no frame has to run before the checks.
            atlas->setContent({row.descriptor, bytesValue(testing::compressedBytes(64, 64))});
        } catch (const std::exception&) {
            // An empty descriptor cuts nothing; the scale is what is looked at here.
        }
        // Holds even if setContent threw: the texture and its scale are in place before the atlas
        // is cut.
        ASSERT_TRUE(atlas->texture()) << row.what;
        EXPECT_EQ(atlas->scale(), row.scale) << row.what;
    }
}

TEST(TextureAtlasResource, an_html_page_in_place_of_a_part_is_a_failed_attempt_and_after_three_the_atlas_is_transparent) {
    TextureSettings settings;
    ResourceTestBed bed;
    // Three attempts with two parts each take six answers. The image is good each time, so the
    // descriptor alone makes the attempt fail.
    for (int i = 0; i < 3; ++i) {
        bed.loading.fake->script(answer(200, "<html>maintenance</html>", {{"Content-Type", "text/html"}}));
        bed.loading.fake->script(answer(200, testing::text(symbolsPng())));
    }
    auto atlas = bed.make<TextureAtlasResource>({kJsonUrl, kPngUrl});
    bed.start(*atlas);
    bed.runUntil("complete");
    const Lines stats = bed.log.only("stat ");
    ASSERT_EQ(stats.size(), 4u);
    EXPECT_EQ(stats[0], "stat Load/retry  - 100") << "a queue's retry has no label";
    // The label is the descriptor's url with the punctuation turned into underscores: "://"
    // becomes three of them. Only the start of the line is compared.
    EXPECT_EQ(stats[2].rfind("stat Load/error http___cdn_vantrelgames_com_images2_Symbols_json vtg", 0), 0u) << stats[2];
    EXPECT_EQ(bed.log.only("failed").size(), 1u);
    EXPECT_FALSE(atlas->textureAtlas());
    ASSERT_TRUE(atlas->texture());
    // The fixture image is 64 wide as well, so the width alone would not show that this is the
    // placeholder; the zero alpha below does.
    EXPECT_EQ(atlas->width(), 64u);
    EXPECT_TRUE(testing::allAlpha(*atlas->texture(), 0));
    // A failed atlas still counts as loaded, so code that uses one has to allow for a texture
    // without an atlas.
    EXPECT_TRUE(atlas->isLoaded());

    // Any other Content-Type, even an HTML one with parameters, is content.
    ResourceTestBed other;
    other.loading.fake->script(answer(200, symbolsJson(), {{"Content-Type", "text/html; charset=utf-8"}}));
    other.loading.fake->script(answer(200, testing::text(symbolsPng())));
    auto fine = other.make<TextureAtlasResource>({kJsonUrl, kPngUrl});
    other.start(*fine);
    other.runUntil("complete");
    EXPECT_TRUE(fine->textureAtlas());
}

TEST(TextureAtlasResource, an_atlas_the_gpu_layer_refuses_raises_the_details_of_what_was_missing) {
    TextureSettings settings;
    ResourceTestBed bed;
    // Runs one setContent that has to fail and returns the details of its error. If nothing is
    // thrown, the failure is recorded and an empty Value returned, so the checks on the details
    // run without a crash.
    const auto attempt = [&](const Value& descriptor, const Value& image) -> Value {
        auto atlas = bed.make<TextureAtlasResource>({"images2/A.json", "images2/A.png"});
        atlas->setFromBundle(someBundle());
        try {
            atlas->setContent({descriptor, image});
        } catch (const VTGError& e) {
            EXPECT_FALSE(atlas->textureAtlas());
            return e.details();
        }
        ADD_FAILURE() << "no error";
        return Value();
    };
    const Value missingImage = attempt(Value(symbolsJson()), Value::null());
    // Compared as written JSON, which fixes the order of the keys along with their values.
    EXPECT_EQ(json::write(missingImage),
              R"({"error_message":"TextureAtlasResource.makeAtlas _texture is null.","url0":"images2/A.json","url1":"images2/A.png"})");

    // One region of 500 x 10 at the origin, to be cut from an image of 64 x 32: it reaches far
    // past the right edge.
    auto outside = Object::make();
    auto regions = Array::make();
    auto region = Object::make();
    for (const char* key : {"x", "y"}) region->set(key, Value(0));
    region->set("name", Value("big"));
    region->set("width", Value(500));
    region->set("height", Value(10));
    regions->push(Value(region));
    outside->set("regions", Value(regions));
    const Value refused = attempt(Value(outside), bytesValue(testing::compressedBytes(64, 32)));
    EXPECT_EQ(refused["error_message"].asString(), "TextureAtlasResource.makeAtlas error.");
    // The details give the size of the texture, 64 x 32, and not that of the refused region.
    EXPECT_EQ(refused["width"].asNumber(), 64);
    EXPECT_EQ(refused["height"].asNumber(), 32);

    auto atlas = bed.make<TextureAtlasResource>({"images2/A.json", "images2/A.png"});
    // A missing descriptor is noticed apart from a missing image and raises an error of its own,
    // with a plain message.
    try {
        atlas->setContent({Value::null(), bytesValue(testing::compressedBytes())});
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No atlas data.");
    }
}

TEST(TextureAtlasResource, with_a_default_texture_a_final_failure_takes_it_and_completes) {
    TextureSettings settings;
    ResourceTestBed bed;
    // Three attempts with two parts each: all six transfers fail.
    for (int i = 0; i < 6; ++i) bed.loading.fake->script(testing::transportFailure());
    auto defaultTexture = bed.graphics->createFilled(4, 4, 0xFFFFFFFF);
    auto atlas = bed.make<TextureAtlasResource>({kJsonUrl, kPngUrl});
    atlas->setDefaultTexture(defaultTexture);
    bed.start(*atlas);
    bed.runUntil("complete");
    EXPECT_EQ(bed.log.lines.back(), "complete");
    // The very texture that was passed in, not a copy and not the transparent placeholder.
    EXPECT_EQ(atlas->texture(), defaultTexture);
    EXPECT_TRUE(atlas->isLoaded());
    // isLoaded() is true after success and after a final failure alike; didFail() tells the two
    // apart.
    EXPECT_TRUE(atlas->didFail());
    EXPECT_FALSE(atlas->textureAtlas());
}

TEST(TextureAtlasResource, a_lost_context_keeps_the_atlas_and_its_sub_textures_and_refills_them) {
    TextureSettings settings;
    ResourceTestBed bed;
    auto atlas = bed.make<TextureAtlasResource>({"images2/Symbols.xml", "images2/Symbols.png"});
    atlas->setFromBundle(someBundle());
    atlas->setContent({Value::xml(symbolsXml()), bytesValue(symbolsPng())});
    // Gives the image decoder a frame to deliver the PNG; the atlas can only be cut after that.
    bed.frame();
    ASSERT_TRUE(atlas->textureAtlas());
    // The address is kept to show that the restore refills this atlas and does not build a second
    // one.
    const auto* before = atlas->textureAtlas().get();
    auto cherry = atlas->textureAtlas()->getTexture("cherry");
    // Read through the root, the full texture that the cherry is cut from, because that is where
    // the pixels are.
    const uint32_t pixel = cherry->root()->pixels().pixel(3, 3);
    bed.graphics->lose();
    bed.graphics->created("again");
    // The PNG has to be decoded again, so one restore is still open until the next frame.
    EXPECT_EQ(bed.restoreComplete->remaining(), 1);
    bed.frame();
    EXPECT_EQ(bed.restoreComplete->threshold(), 0);
    EXPECT_EQ(atlas->textureAtlas().get(), before);
    EXPECT_EQ(atlas->textureAtlas()->getTexture("cherry"), cherry);
    EXPECT_EQ(cherry->root()->pixels().pixel(3, 3), pixel);
    // The one completion is that of the first load; the restore adds none.
    EXPECT_EQ(bed.log.only("complete").size(), 1u);
    // 64 x 64 pixels at four bytes each, 16384 bytes: the sub-textures add nothing, as they share
    // the root's pixels.
    EXPECT_EQ(atlas->debugMemUsage(), 64u * 64 * 4);
}

}  // namespace
}  // namespace lumi
