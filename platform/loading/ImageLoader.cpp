/*
 * Turns a received body into pixels with the context's image decoder: received() only starts the
 * decode, and its callback ends the load.
 */
#include "platform/loading/ImageLoader.h"

#include "platform/image/ImageDecoder.h"

namespace lumi {

ImageLoader::~ImageLoader() { decoding_.disconnect(); }

void ImageLoader::resetContent() {
    decoding_.disconnect();
    pixels_.reset();
}

void ImageLoader::received(std::vector<uint8_t> body) {
    const std::shared_ptr<ImageDecoder>& decoder = context().images();
    if (!decoder) {
        fail(FailureKind::Io, {LoaderError::DECODE_FAILED, "no image decoder"});
        return;
    }
    // Captured now and checked in the callback, so a result from an earlier attempt cannot replace
    // the pixels or outcome of a later one.
    const uint64_t attempt = this->attempt();
    // The decode holds the loader, so that it ends in an outcome however its holders let go.
    auto self = std::static_pointer_cast<ImageLoader>(shared_from_this());
    auto bytes = std::make_shared<const std::vector<uint8_t>>(std::move(body));
    decoding_ = decoder->decode(bytes, [self, attempt](const LoadResult<PixelBuffer>& result) {
        if (!self->current(attempt)) return;
        if (!result.ok()) {
            self->fail(FailureKind::Io, {LoaderError::DECODE_FAILED, result.error});
            return;
        }
        // Stored before succeed(), so the pixels are in place once the load counts as done.
        self->pixels_ = result.value;
        self->succeed();
    });
}

}  // namespace lumi
