/*
 * Checks how a resource bundle and its manager turn packed or outside pictures into textures,
 * atlases and fonts. The loading tests make a PictureBed, queue a scripted reply, ask the manager
 * or the bundle for something and step frames until it is decoded. The reply has to be queued
 * before the frames that fetch it. pictures() builds the data file that two of the tests unpack,
 * and what they expect follows from its manifest. The remaining tests look at ids and declared
 * file names, which are settled without any reply.
 */
#include "resources/resources/ResourceBundle.h"

#include <gtest/gtest.h>

#include "core/util/DeviceProfile.h"
#include "platform/texture/BitmapFont.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/BitmapDataResource.h"
#include "resources/resources/resourceTypes/BitmapFontResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "src/resources/support/ManagerTestBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::answer;
using testing::bundleBytes;
using testing::bytesValue;
using testing::ManagerTestBed;
using testing::transportFailure;
using Lines = std::vector<std::string>;

std::string fixture(const std::string& path) { return testing::readFixtureText(path); }

// A media bundle of pictures: an atlas, a texture and a font, with their manifest.
std::string pictures() {
    // The manifest names the files and the other keys hold their contents under the same paths.
    // Loose and Bare have no "url1" and no content, because the loader is expected to pass them
    // over.
    auto index = Object::make();
    // The key of an entry becomes url0 and "url1" names its picture. The names "Symbols_xml" and
    // "Title_fnt" are declared as "Symbols" and "Title", so the ending is dropped on the way in.
    index->set("__manifest", Value(R"({
        "images2/Symbols.json": {"name": "Symbols_xml", "type": "atlas", "url1": "images2/Symbols.png"},
        "images2/Loose.json": {"name": "Loose", "type": "atlas"},
        "images2/Tiles.png": {"name": "Tiles", "type": "texture"},
        "fonts/Title.fnt": {"name": "Title_fnt", "type": "font", "url1": "fonts/Title.png"},
        "fonts/Bare.fnt": {"name": "Bare", "type": "font"}
    })"));
    index->set("images2/Symbols.json", Value(fixture("platform/texture/fixtures/symbols.json")));
    index->set("images2/Symbols.png", bytesValue(testing::readFixture("platform/texture/fixtures/symbols.png")));
    index->set("images2/Tiles.png", bytesValue(testing::pngBytes()));
    index->set("fonts/Title.fnt", bytesValue(testing::readFixture("platform/texture/fixtures/pixel_font.xml")));
    index->set("fonts/Title.png", bytesValue(testing::readFixture("platform/texture/fixtures/pixel_font.png")));
    return bundleBytes(index);
}

// The bundle flag is static state of DeviceProfile, so it outlives the bed. The destructor sets it
// to false, whatever it was before, to keep it from reaching later tests in the same process.
struct PictureBed : ManagerTestBed {
    PictureBed() { DeviceProfile::setUseBundles(true); }
    ~PictureBed() { DeviceProfile::setUseBundles(false); }
    testing::TextureSettings textures{1};
};

TEST(ResourceBundleTextures, atlases_fonts_and_textures_of_the_manifest_come_out_of_the_data_file_decoded) {
    PictureBed t;
    t.script(answer(200, pictures()));
    auto bundle = t.manager->createResourceBundle("Symbols");
    bool loaded = false;
    t.manager->loadResourceBundle(bundle, [&] { loaded = true; });
    ASSERT_TRUE(t.frameUntil([&] { return loaded; }));
    // One request covers the whole bundle: the pictures inside are decoded from the data file and
    // cause no fetch of their own.
    EXPECT_EQ(t.requests().size(), 1u);

    Lines declared;
    for (const auto& [type, byName] : bundle->resourceBundleItems()) {
        for (const auto& [name, item] : byName) {
            // Keeps what follows the last dot of the type, so
            // "resources.resourceTypes.TextureResource" becomes "TextureResource". Without a dot,
            // rfind gives npos, npos + 1 wraps to 0 and the whole string stays. A missing url1 is
            // written as "-".
            declared.push_back(type.substr(type.rfind('.') + 1) + " " + name + " " + item->url0 + " " +
                               item->url1.value_or("-"));
        }
    }
    // The comparison depends on order, so the types have to be iterated alphabetically, as listed
    // here.
    EXPECT_EQ(declared, (Lines{"BitmapFontResource Title fonts/Title.fnt fonts/Title.png",
                               "TextureAtlasResource Symbols images2/Symbols.json images2/Symbols.png",
                               "TextureResource Tiles images2/Tiles.png -"}))
        << "an atlas or font without an image declares nothing";

    auto tiles = bundle->getTexture("Tiles");
    ASSERT_TRUE(tiles && tiles->texture());
    EXPECT_EQ(tiles->width(), 4u);
    EXPECT_EQ(tiles->height(), 2u);
    auto symbols = bundle->getTextureAtlas("Symbols");
    ASSERT_TRUE(symbols && symbols->textureAtlas());
    auto cherry = symbols->textureAtlas()->getTexture("cherry");
    ASSERT_TRUE(cherry);
    EXPECT_EQ(cherry->width(), 24);
    auto title = bundle->getBitmapFont("Title");
    ASSERT_TRUE(title && title->bitmapFont());
    EXPECT_FALSE(bundle->getTexture("Symbols")) << "another type under the name";

    // The manager finds atlases and their pictures through the texture manifest.
    auto textureManifest = Object::make();
    // The part before the slash is looked up here: "slots/cherry" leads to the atlas "Symbols",
    // while "lobby" has no entry and gives nothing.
    textureManifest->set("slots", Value("Symbols"));
    t.manager->initializeTextureManifest(Value(textureManifest));
    EXPECT_EQ(t.manager->getTextureAtlas("slots/cherry", bundle), symbols);
    EXPECT_FALSE(t.manager->getTextureFromAtlas("slots/cherry", bundle)) << "sub-textures are named by the whole id";
    EXPECT_FALSE(t.manager->getTextureAtlas("lobby/cherry", bundle));

    t.manager->unloadResourceBundle(bundle);
    // Reaching zero also shows that the lookups above took no references, since the bundle
    // releases only its own.
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.consoleLines("ERROR").empty());
}

TEST(ResourceBundleTextures, two_spellings_of_a_picture_are_one_texture_and_bitmap_data_is_another_resource) {
    PictureBed t;
    // Both spellings reduce to "images2/a" plus the type, so they share an id. The type is part of
    // that id, which keeps the bitmap data apart. No frame is run, because identity is settled
    // inside the request.
    auto upper = t.manager->loadResource("images2/A.PNG", ResourceTypes::texture());
    auto webp = t.manager->loadResource("images2/a.webp", ResourceTypes::texture());
    auto bitmap = t.manager->loadResource("images2/A.PNG", ResourceTypes::bitmapData());
    EXPECT_EQ(upper, webp);
    EXPECT_NE(upper, bitmap);
    EXPECT_TRUE(std::dynamic_pointer_cast<TextureResource>(upper));
    EXPECT_TRUE(std::dynamic_pointer_cast<BitmapDataResource>(bitmap));
}

TEST(ResourceBundleTextures, an_outside_picture_is_requested_once_under_its_name_and_released_with_the_bundle) {
    PictureBed t;
    const std::string url = "http://cdn.vantrelgames.com/pictures/42.png";
    t.script(answer(200, testing::text(testing::pngBytes())));
    auto bundle = t.manager->createResourceBundle("Friends");
    auto fallback = std::make_shared<Texture>(std::make_shared<TextureRoot>(2, 2, 1));
    int calls = 0;
    // The first call returns null but already registers a resource under the name, which is why
    // getTexture finds it on the next lines, before any frame has run.
    auto first = bundle->getOrLoadTexture(*t.manager, "friend42", url, fallback, [&](const std::shared_ptr<IResource>&) {
        ++calls;
    });
    EXPECT_FALSE(first) << "not loaded yet";
    auto requested = bundle->getTexture("friend42");
    ASSERT_TRUE(requested);
    EXPECT_TRUE(requested->ignoreErrors());
    EXPECT_EQ(requested->defaultTexture(), fallback);
    EXPECT_EQ(requested->urls(), (Lines{url})) << "undecorated";
    const auto item = bundle->findItem(ResourceTypes::texture(), "friend42");
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->deferrable);
    EXPECT_EQ(bundle->onLoadComplete().threshold(), 1) << "counted";
    ASSERT_TRUE(t.frameUntil([&] { return requested->isLoaded(); }));
    EXPECT_EQ(calls, 1);

    // The picture is loaded by now, so it is returned directly. The callback stays silent here,
    // unlike one given to the manager's loadResource, which runs inside the request for a loaded
    // resource.
    auto again = bundle->getOrLoadTexture(*t.manager, "friend42", url, fallback, [&](const std::shared_ptr<IResource>&) {
        ++calls;
    });
    EXPECT_EQ(again, requested);
    EXPECT_EQ(calls, 1) << "a name already requested calls nothing";
    // An empty url yields null and leaves no item behind, so the name remains free.
    EXPECT_FALSE(bundle->getOrLoadTexture(*t.manager, "nobody", "", fallback, {}));
    EXPECT_FALSE(bundle->findItem(ResourceTypes::texture(), "nobody"));

    // A picture that cannot be had fails once, silently, into the default texture.
    t.script(transportFailure());
    auto missing = bundle->getOrLoadTexture(*t.manager, "friend7", "http://cdn.vantrelgames.com/pictures/7.png",
                                            fallback, {});
    EXPECT_FALSE(missing);
    auto failed = bundle->getTexture("friend7");
    ASSERT_TRUE(t.frameUntil([&] { return failed->didFail(); }));
    // The failed resource hands out the very fallback object passed in, so code that draws it
    // needs no special case.
    EXPECT_EQ(failed->texture(), fallback);
    EXPECT_TRUE(t.bed.log.only("critical").empty());
    EXPECT_TRUE(t.bed.log.only("stat").empty());

    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u);
}

TEST(ResourceBundleTextures, atlas_and_font_declarations_take_their_files_from_the_name) {
    struct Row {
        bool font;
        const char* name;
        std::optional<std::string_view> image;
        const char* url0;
        const char* url1;
    };
    // A name without a folder is placed in "images2/", and one with a folder is used as it stands.
    // A given image decides both files: "art/reels.png" keeps its extension and gives
    // "art/reels.json", while "fonts/digits" has none and gets ".webp".
    const Row rows[] = {
        {false, "Buttons", std::nullopt, "images2/Buttons.json", "images2/Buttons.webp"},
        {false, "images2/Icons", std::nullopt, "images2/Icons.json", "images2/Icons.webp"},
        {false, "Reels", "art/reels.png", "art/reels.json", "art/reels.png"},
        {true, "Title", std::nullopt, "images2/Title.fnt", "images2/Title.webp"},
        {true, "Digits", "fonts/digits", "fonts/digits.fnt", "fonts/digits.webp"},
    };
    for (const Row& row : rows) {
        ResourceBundle bundle("Lobby");
        if (row.font) {
            bundle.addBitmapFont(row.name, row.image);
        } else {
            bundle.addTextureAtlas(row.name, row.image);
        }
        // The item is found by the name exactly as declared, folder included, as with
        // "images2/Icons".
        const auto item = bundle.findItem(row.font ? ResourceTypes::bitmapFont() : ResourceTypes::textureAtlas(), row.name);
        ASSERT_TRUE(item) << row.name;
        EXPECT_EQ(item->url0, row.url0);
        EXPECT_EQ(item->url1, std::optional<std::string>(row.url1));
    }
}

TEST(ResourceBundleTextures, dump_frees_requested_textures_and_atlases_once_and_restore_brings_them_back) {
    PictureBed t;
    t.script(answer(200, pictures()));
    auto bundle = t.manager->createResourceBundle("Symbols");
    bool loaded = false;
    t.manager->loadResourceBundle(bundle, [&] { loaded = true; });
    ASSERT_TRUE(t.frameUntil([&] { return loaded; }));
    auto tiles = bundle->getTexture("Tiles");
    auto symbols = bundle->getTextureAtlas("Symbols");
    auto title = bundle->getBitmapFont("Title");
    // Two dumps must leave the same state as one, so that the single restore below is enough to
    // bring both pictures back.
    bundle->dump();
    bundle->dump();
    EXPECT_FALSE(tiles->isLoaded());
    EXPECT_FALSE(symbols->isLoaded());
    EXPECT_TRUE(title->isLoaded()) << "fonts are not dumped";
    // No reply is queued and no frame is run after this, so restoring has to finish inside the
    // call.
    bundle->restore();
    EXPECT_TRUE(tiles->isLoaded());
    EXPECT_TRUE(symbols->isLoaded());
    bundle->restore();
    EXPECT_TRUE(tiles->isLoaded());
}

}  // namespace
}  // namespace lumi
