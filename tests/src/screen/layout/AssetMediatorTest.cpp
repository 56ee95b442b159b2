#include "screen/layout/AssetMediator.h"

#include <gtest/gtest.h>

#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "resources/resources/resourceTypes/XMLResource.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/TextureFixtures.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using Lines = std::vector<std::string>;

// Two regions side by side, 8 x 8 each, fill the 16 x 8 image that atlas() supplies.
constexpr const char* kSymbols = R"(<atlas image="Symbols.png">
  <region name="cherry" x="0" y="0" width="8" height="8"/>
  <region name="Coin" x="8" y="0" width="8" height="8"/>
</atlas>)";

class AssetMediatorTest : public ::testing::Test {
protected:
    AssetMediatorTest() {
        services->graphics = graphics;
        mediator.setResourceBundles({first, second});
    }

    // Makes a resource of type T and files it under its type and name. Empty content means that
    // setContent() is never called, which is how a test gets a resource that is known but not
    // loaded.
    template <typename T>
    std::shared_ptr<T> put(ResourceBundle& bundle, const ResourceType& type, const char* name,
                           std::vector<Value> content, std::vector<std::string> urls) {
        auto resource = std::make_shared<T>(services);
        resource->setUrls(std::move(urls));
        resource->setFromBundle(std::make_shared<DataBundle>(Object::make("DataBundle")));
        if (!content.empty()) resource->setContent(std::move(content));
        bundle.insertResourceItem(type, name, resource);
        return resource;
    }
    std::shared_ptr<TextureResource> texture(ResourceBundle& bundle, const char* name, bool loaded) {
        std::vector<Value> content;
        if (loaded) content.push_back(testing::bytesValue(testing::compressedBytes(4, 2)));
        return put<TextureResource>(bundle, ResourceTypes::texture(), name, std::move(content),
                                    {std::string("images2/") + name + ".png"});
    }
    // The content follows the order of the URLs: first the XML, then the image.
    std::shared_ptr<TextureAtlasResource> atlas(ResourceBundle& bundle, const char* name) {
        return put<TextureAtlasResource>(bundle, ResourceTypes::textureAtlas(), name,
                                         {Value::xml(kSymbols), testing::bytesValue(testing::compressedBytes(16, 8))},
                                         {"images2/Symbols.xml", "images2/Symbols.png"});
    }

    testing::TextureSettings settings{1};
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<ResourceServices> services = std::make_shared<ResourceServices>();
    std::shared_ptr<testing::RecordingConsole> console = std::make_shared<testing::RecordingConsole>();
    std::shared_ptr<ResourceBundle> first = std::make_shared<ResourceBundle>("First");
    std::shared_ptr<ResourceBundle> second = std::make_shared<ResourceBundle>("Second");
    // Declared after graphics and console because members are built in the order of declaration
    // and this one takes both.
    AssetMediator mediator{graphics, console};
};

TEST_F(AssetMediatorTest, a_missing_texture_is_the_shared_magenta_stand_in_with_one_line_and_has_texture_says_nothing) {
    // hasTexture() has to come first: the console must still be empty before getTexture() writes
    // its line.
    EXPECT_FALSE(mediator.hasTexture("Nope"));
    EXPECT_TRUE(console->lines.empty());
    auto placeholder = mediator.getTexture("Nope");
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(console->lines, (Lines{"ERROR Missing texture \"Nope\"."}));
    EXPECT_EQ(placeholder->width(), 32);
    EXPECT_EQ(placeholder->height(), 32);
    EXPECT_EQ(placeholder->root()->pixels().pixel(5, 5), 0xFFFF00FFu);
    AssetMediator other;
    EXPECT_EQ(other.getTexture("Nope"), placeholder);
}

TEST_F(AssetMediatorTest, a_bundles_texture_not_yet_loaded_gives_way_to_a_later_bundles_atlas) {
    auto pending = texture(*first, "cherry", false);
    // This atlas also has a "cherry" region, yet the second bundle's is expected: a texture
    // resource of that name that is not loaded rules out its whole bundle, atlases included.
    atlas(*first, "FirstSymbols");
    auto symbols = atlas(*second, "Symbols");
    auto found = mediator.getTexture("cherry");
    EXPECT_EQ(found, symbols->textureAtlas()->getTexture("cherry"));
    EXPECT_TRUE(mediator.hasTexture("cherry"));
    // A loaded texture resource of the name wins over the bundle's own atlases.
    auto own = texture(*first, "Coin", true);
    EXPECT_EQ(mediator.getTexture("Coin"), own->texture());
    EXPECT_TRUE(console->lines.empty());
}

TEST_F(AssetMediatorTest, atlases_xml_and_json_come_from_the_first_bundle_that_has_them_loaded_else_a_line_and_none) {
    auto symbols = atlas(*second, "Symbols");
    put<XMLResource>(*second, ResourceTypes::xml(), "Paytable", {Value::xml("<rows><row/></rows>")}, {"Paytable.xml"});
    // Empty content leaves this one unloaded, so the search must go on to the second bundle.
    put<JSONResource>(*first, ResourceTypes::json(), "Help_layout", {}, {"Help_layout.json"});  // not loaded
    put<JSONResource>(*second, ResourceTypes::json(), "Help_layout", {Value(R"({"layout": 1})")}, {"Help_layout.json"});
    EXPECT_EQ(mediator.getTextureAtlas("Symbols"), symbols->textureAtlas());
    EXPECT_EQ(mediator.getXml("Paytable").asXml(), "<rows><row/></rows>");
    // The method adds "_layout" to the name it is given: "Help" finds "Help_layout", and the miss
    // below reports "S_layout".
    EXPECT_EQ(mediator.getExternalData("Help")["layout"].asInteger(), 1);
    EXPECT_TRUE(console->lines.empty());

    // These four misses return null or undefined, and each adds one line, in the order of the
    // calls.
    EXPECT_FALSE(mediator.getTextureAtlas("n"));
    EXPECT_TRUE(mediator.getXml("n").isUndefined());
    EXPECT_TRUE(mediator.getObject("n").isUndefined());
    EXPECT_TRUE(mediator.getExternalData("S").isUndefined());
    EXPECT_EQ(console->lines, (Lines{"ERROR Missing textureAtlas \"n\".", "ERROR Missing xml \"n\"",
                                     "ERROR Missing json \"n\"", "ERROR Missing json \"S_layout\""}));
    // Both lists are empty although the second bundle's atlas has a region "cherry", and neither
    // call writes a line.
    EXPECT_TRUE(mediator.getTextureNames().empty());
    EXPECT_TRUE(mediator.getTextures("c").empty());
}

}  // namespace
}  // namespace lumi
