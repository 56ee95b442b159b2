/*
 * Checks the life cycle of the graphics context and the textures made through it. A context is
 * created, may be lost, and may be created again; each change is announced as an event, and
 * textures must survive the loss as the same objects with their pixels restored. The remaining
 * tests cover the count of live textures, the placeholder images and the memory budget, which is
 * charged on creation and returned on release.
 */
#include "platform/texture/GraphicsContext.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "platform/texture/PlaceholderTextures.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"

using namespace lumi;

namespace {

class GraphicsContextTest : public ::testing::Test {
protected:
    // The listeners are attached before any test calls created(), so the first creation is
    // recorded as well. They write to one list, which lets a test compare the order of events as
    // well as their number.
    void SetUp() override {
        context = std::make_shared<GraphicsContext>();
        context->addEventListener(Event::CONTEXT_CREATED,
                                  [this](Event& e) { events.push_back("created " + std::string(*e.data().asString())); });
        context->addEventListener(Event::CONTEXT_LOST, [this](Event&) { events.push_back("lost"); });
    }
    std::shared_ptr<GraphicsContext> context;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(GraphicsContextTest, each_creation_is_announced_with_the_driver_text) {
    context->created("software renderer");
    context->lose();
    // Losing an already lost context is allowed and must stay silent: the expected list has a
    // single "lost".
    context->lose();  // already lost
    context->created("opengl");
    EXPECT_EQ(events, (std::vector<std::string>{"created software renderer", "lost", "created opengl"}));
    EXPECT_EQ(context->creationCount(), 2);
    EXPECT_TRUE(context->isAvailable());
}

TEST_F(GraphicsContextTest, a_loss_drops_pixels_and_recreation_restores_them_into_the_same_objects) {
    context->created("software");
    // The two textures cover two ways back after a loss: a filled one is restored from its colour
    // without help, the other depends on the callback set below.
    auto filled = context->createFilled(8, 8, 0xFF336699);
    auto plain = context->createTexture(PixelBuffer(4, 4, 0xFFFFFFFF));
    int restores = 0;
    // The callback uploads green where the texture began white, so the final check can tell
    // restored pixels from leftover ones.
    plain->root()->setRestoreCallback([&](TextureRoot& r) {
        ++restores;
        r.upload(PixelBuffer(4, 4, 0xFF00FF00));
    });
    auto atlas = std::make_shared<TextureAtlas>(plain);
    TextureAtlas::Region corner;
    corner.rect = {0, 0, 2, 2};
    atlas->addRegion("corner", corner);
    TextureRoot* sameRoot = plain->root().get();

    context->lose();
    EXPECT_FALSE(filled->root()->hasData());
    EXPECT_FALSE(plain->root()->hasData());
    // The callback waits for the new context; at the moment of loss there is nothing to upload to.
    EXPECT_EQ(restores, 0);

    context->created("software");
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(filled->root()->pixels().pixel(7, 7), 0xFF336699u);
    // The root must be the same object, because other holders keep pointing at it. The atlas
    // region below sees the new pixels for that reason, without being cut again.
    EXPECT_EQ(plain->root().get(), sameRoot);
    EXPECT_EQ(atlas->getTexture("corner")->root()->pixels().pixel(0, 0), 0xFF00FF00u);
}

TEST_F(GraphicsContextTest, released_textures_are_no_longer_tracked) {
    auto a = context->createFilled(2, 2, 0);
    {
        auto b = context->createFilled(2, 2, 0);
        // The context counts textures without keeping them alive: b goes at the end of the block
        // and the count falls back to 1.
        EXPECT_EQ(context->liveTextureCount(), 2u);
    }
    EXPECT_EQ(context->liveTextureCount(), 1u);
}

TEST_F(GraphicsContextTest, placeholders_have_the_agreed_sizes_and_colours) {
    auto transparent = PlaceholderTextures::transparent(*context);
    auto black = PlaceholderTextures::black(*context);
    auto magenta = PlaceholderTextures::magenta(*context);
    EXPECT_EQ(transparent->width(), 64);
    // Shifting by 24 leaves the alpha byte, so this checks transparency whatever the colour bits
    // hold.
    EXPECT_EQ(transparent->root()->pixels().pixel(10, 10) >> 24, 0u);
    EXPECT_EQ(black->width(), 64);
    EXPECT_EQ(black->root()->pixels().pixel(10, 10), 0xFF000000u);
    EXPECT_EQ(magenta->width(), 32);
    EXPECT_EQ(magenta->root()->pixels().pixel(0, 0), 0xFFFF00FFu);
}

TEST_F(GraphicsContextTest, textures_beyond_the_memory_limit_fail_with_the_resource_limit_error) {
    EXPECT_EQ(context->textureMemoryLimit(), std::size_t(1) << 30);
    // Room for one 64x64 texture of 16384 bytes and 100 more. The 8x8 texture needs 8 * 8 * 4 =
    // 256 and does not fit in the rest.
    context->setTextureMemoryLimit(64 * 64 * 4 + 100);
    auto first = context->tryCreateRoot(64, 64);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(context->textureMemoryUsed(), 64u * 64 * 4);
    auto second = context->tryCreateRoot(8, 8);
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.errorId, 3691);
    // The same limit is met in two styles: tryCreateRoot() returns the error number in its result,
    // createTexture() throws an Error carrying it.
    try {
        context->createTexture(PixelBuffer(8, 8));
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.errorId(), 3691);
    }
    // Memory comes back with the texture.
    first.root.reset();
    EXPECT_TRUE(context->tryCreateRoot(8, 8).ok());
    // An invalid size has its own error number, distinct from running out of memory.
    auto bad = context->tryCreateRoot(0, 8);
    EXPECT_EQ(bad.errorId, 2015);
}
