/*
 * Chains decoding to texture creation, and arranges for the same bytes to be decoded again when a
 * texture must be restored. The callbacks hold the context, decoder and texture root weakly, so a
 * pending load or a restore callback keeps none of them alive. If the context is gone when
 * decoding finishes, the load ends without calling done.
 */
#include "platform/image/TextureLoader.h"

#include "platform/image/ImageDecoder.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PlaceholderTextures.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureRoot.h"

namespace lumi {

TextureLoader::TextureLoader(std::shared_ptr<GraphicsContext> context, std::shared_ptr<ImageDecoder> decoder)
    : context_(context), decoder_(decoder) {}

Connection TextureLoader::load(std::shared_ptr<const std::vector<uint8_t>> bytes, double scale, Done done) {
    auto decoder = decoder_.lock();
    // With no decoder left, nothing is queued and done is never called.
    if (!decoder) return {};
    std::weak_ptr<GraphicsContext> weakContext = context_;
    std::weak_ptr<ImageDecoder> weakDecoder = decoder_;
    return decoder->decode(bytes, [weakContext, weakDecoder, bytes, scale, done](const LoadResult<PixelBuffer>& r) {
        auto context = weakContext.lock();
        if (!context) return;
        TextureLoad out;
        if (!r.ok()) {
            out.error = r.error;
            out.texture = PlaceholderTextures::transparent(*context);
            out.placeholder = true;
        } else {
            out.texture = context->createTexture(*r.value, scale);
            // The root holds this callback, so a strong pointer to the root inside it would be a
            // cycle that never frees.
            std::weak_ptr<TextureRoot> weakRoot = out.texture->root();
            out.texture->root()->setRestoreCallback([weakDecoder, weakRoot, bytes](TextureRoot&) {
                auto decoder = weakDecoder.lock();
                if (!decoder) return;
                decoder->decode(bytes, [weakRoot](const LoadResult<PixelBuffer>& again) {
                    auto root = weakRoot.lock();
                    // The pixels go into the existing root, so they are uploaded only when it is
                    // still alive and the new decode has exactly its width and height.
                    if (root && again.ok() && again.value->width() == root->width() &&
                        again.value->height() == root->height()) {
                        root->upload(*again.value);
                    }
                });
            });
        }
        if (done) done(out);
    });
}

}  // namespace lumi
