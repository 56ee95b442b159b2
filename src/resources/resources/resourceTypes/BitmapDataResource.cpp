/*
 * Turns the first content part into pixels held in main memory. initContent either finishes at
 * once, for WebP, texture data and content that is no bytes, or hands the bytes to the image
 * decoder, whose callback later stores the pixels or reports the failure. dump and dispose both
 * drop the pixels; dispose also disconnects a decode that is still pending.
 */
#include "resources/resources/resourceTypes/BitmapDataResource.h"

#include "core/service/IResourceCache.h"
#include "platform/error/Error.h"
#include "platform/graphics/BitmapData.h"
#include "platform/image/ImageDecoder.h"
#include "platform/loading/BinaryLoader.h"
#include "platform/texture/CompressedTexture.h"
#include "platform/texture/PixelBuffer.h"
#include "resources/resources/resourceTypes/WebPDecoder.h"

namespace lumi {

std::shared_ptr<LoaderItem> BitmapDataResource::initLoader() {
    if (!services().loaders || urls().empty()) return nullptr;
    return std::make_shared<BinaryLoader>(services().loaders, urls()[0]);
}

void BitmapDataResource::initContent(const ResourceContent::List& content) {
    const Value image = ResourceContent::at(content, 0);
    const auto bytes = ResourceContent::bytes(image);
    if (!bytes || CompressedTexture::isCompressedTexture(*bytes)) {
        confirmLoaded();
        return;
    }
    if (WebPDecoder::isWebPData(*bytes)) {
        const WebPDecoder::DecodeFunction& decode = WebPDecoder::decodeFunction();
        if (!decode) throw Error("WebP data, and no WebP decoder is installed");
        const std::shared_ptr<PixelBuffer> pixels = decode(*bytes);
        if (!pixels || pixels->empty()) throw Error("The WebP data did not decode");
        bitmapData_ = std::make_shared<BitmapData>(*pixels);
        confirmLoaded();
        return;
    }
    // Bundle content is not offered again, and WebP or texture data has already returned above.
    if (!fromBundle() && services().cache && !urls().empty()) services().cache->cacheResource(urls()[0], image);
    const std::shared_ptr<ImageDecoder>& decoder = services().images;
    if (!decoder) {
        // Another download could not supply a decoder, so retries are set to zero before the
        // throw.
        setMaxRetries(0);
        throw Error("The image decoder cannot be started");
    }
    // The load stays open after this method returns; on success the callback confirms it first and
    // then ends the deferral.
    beginDeferredConversion();
    // The callback holds a weak pointer, so a pending decode does not keep the resource alive, and
    // a result that arrives after its destruction is dropped.
    std::weak_ptr<BitmapDataResource> weak = std::static_pointer_cast<BitmapDataResource>(shared_from_this());
    decoding_ = decoder->decode(bytes, [weak](const LoadResult<PixelBuffer>& result) {
        auto self = weak.lock();
        if (!self) return;
        self->decoding_.disconnect();
        if (!result.ok()) {
            self->handleLoadFailure(LoadFailure{"ioError", LoaderError{LoaderError::DECODE_FAILED, result.error}},
                                    self->urls().empty() ? std::string() : self->urls()[0],
                                    std::make_exception_ptr(Error(result.error)));
            return;
        }
        self->bitmapData_ = std::make_shared<BitmapData>(*result.value);
        self->confirmLoaded();
        self->endDeferredConversion();
    });
}

void BitmapDataResource::dump() {
    BaseResource::dump();
    bitmapData_.reset();
}

uint64_t BitmapDataResource::debugMemUsage() const {
    // The sides are widened to 64 bits before multiplying, so large sizes do not wrap; 1024 by 512
    // pixels give 2097152.
    return bitmapData_ ? uint64_t(bitmapData_->width()) * uint64_t(bitmapData_->height()) * 4 : 0;
}

void BitmapDataResource::dispose() {
    BaseResource::dispose();
    decoding_.disconnect();
    bitmapData_.reset();
}

}  // namespace lumi
