/*
 * Follows encoded bytes on their way to a texture. TextureLoader passes them to the ImageDecoder,
 * and polling that decoder delivers a TextureLoad with a texture, a placeholder flag and an error
 * text. After a context is lost and created again, the same bytes are decoded once more into the
 * existing root, so whoever holds the texture keeps a valid one.
 */
#include "platform/image/TextureLoader.h"

#include <gtest/gtest.h>

#include "support/FixtureFiles.h"
#include "platform/image/ImageDecoder.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"

using namespace lumi;

namespace {

class TextureLoaderTest : public ::testing::Test {
protected:
    std::shared_ptr<GraphicsContext> context = std::make_shared<GraphicsContext>();
    std::shared_ptr<ImageDecoder> decoder = std::make_shared<ImageDecoder>();
    // Declared last because its initialiser uses the two members above. The decoder is shared with
    // the tests, which move time on by polling it.
    TextureLoader loader{context, decoder};
};

std::shared_ptr<const std::vector<uint8_t>> tilesPng() {
    return std::make_shared<const std::vector<uint8_t>>(lumi::testing::readFixture("platform/image/fixtures/tiles.png"));
}

}  // namespace

TEST_F(TextureLoaderTest, bytes_become_a_texture_of_the_given_scale_on_a_later_frame) {
    context->created("software");
    std::optional<TextureLoad> loaded;
    loader.load(tilesPng(), 2, [&](const TextureLoad& l) { loaded = l; });
    EXPECT_FALSE(loaded);
    decoder->poll();
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->error.empty());
    EXPECT_FALSE(loaded->placeholder);
    EXPECT_EQ(loaded->texture->width(), 2);  // 4 pixels at scale 2
    EXPECT_EQ(loaded->texture->root()->pixels().pixel(0, 0), 0xFFFF0000u);
}

TEST_F(TextureLoaderTest, bytes_that_do_not_decode_give_the_error_and_the_transparent_placeholder) {
    std::optional<TextureLoad> loaded;
    // Ten zero bytes are no image. A texture is delivered all the same, 64 wide, and no context
    // has been created at this point.
    loader.load(std::make_shared<const std::vector<uint8_t>>(10, 0), 1, [&](const TextureLoad& l) { loaded = l; });
    decoder->poll();
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(loaded->error.empty());
    EXPECT_TRUE(loaded->placeholder);
    EXPECT_EQ(loaded->texture->width(), 64);
}

TEST_F(TextureLoaderTest, a_lost_context_is_restored_from_the_same_bytes_into_the_same_texture) {
    context->created("software");
    std::shared_ptr<Texture> texture;
    loader.load(tilesPng(), 1, [&](const TextureLoad& l) { texture = l.texture; });
    decoder->poll();
    ASSERT_TRUE(texture);
    // Kept for its address: the comparison at the end shows that the root was refilled and not
    // replaced.
    TextureRoot* root = texture->root().get();
    context->lose();
    EXPECT_FALSE(root->hasData());
    context->created("software");
    EXPECT_FALSE(root->hasData());  // decoding again takes a frame
    decoder->poll();
    EXPECT_TRUE(root->hasData());
    EXPECT_EQ(texture->root().get(), root);
    // The last pixel of the 4x2 picture, at the far corner from the first.
    EXPECT_EQ(root->pixels().pixel(3, 1), 0xFFFFFF00u);
}
