/*
 * Turns downloaded image bytes into a texture and keeps the content so that the texture can be
 * filled again later. convertImage() finishes WebP and compressed data at once, while other images
 * go to the decoder and come back through decoded(). The origin stored beside the texture decides
 * whether this resource may drop its data and whether new pixels go into the existing root. A
 * restore runs the same conversion with restoring_ set, which turns failures into error reports
 * instead of load failures. A load that finally fails still completes, with a placeholder for the
 * image.
 */
#include "resources/resources/resourceTypes/BaseTextureResource.h"

#include <optional>

#include "core/error/IErrorReporter.h"
#include "core/service/IResourceCache.h"
#include "core/signals/CountedSignal.h"
#include "core/util/GraphicsUtil.h"
#include "platform/error/Error.h"
#include "platform/image/ImageDecoder.h"
#include "platform/texture/CompressedTexture.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/PixelBuffer.h"
#include "platform/texture/Texture.h"
#include "platform/value/Object.h"
#include "resources/resources/resourceTypes/WebPDecoder.h"

namespace lumi {

BaseTextureResource::BaseTextureResource(std::shared_ptr<const ResourceServices> services)
    : BaseResource(std::move(services)) {}

BaseTextureResource::~BaseTextureResource() = default;

uint32_t BaseTextureResource::width() const { return texture_ ? uint32_t(texture_->nativeWidth()) : 0; }

uint32_t BaseTextureResource::height() const { return texture_ ? uint32_t(texture_->nativeHeight()) : 0; }

std::string BaseTextureResource::format() const { return texture_ ? texture_->root()->format() : std::string(); }

double BaseTextureResource::scale() const { return texture_ ? texture_->scale() : 1; }

// Counts four bytes a pixel whatever the format, without mipmaps: 1024 by 512 gives 2097152.
uint64_t BaseTextureResource::debugMemUsage() const {
    return texture_ ? uint64_t(texture_->nativeWidth()) * uint64_t(texture_->nativeHeight()) * 4 : 0;
}

bool BaseTextureResource::mipmaps() const { return properties()["mipmaps"].asBool().value_or(false); }

std::string BaseTextureResource::url(std::size_t part) const {
    return part < urls().size() ? urls()[part] : std::string();
}

// Unlike url(), gives null rather than empty text for a part that does not exist.
Value BaseTextureResource::urlValue(std::size_t part) const {
    return part < urls().size() ? Value(urls()[part]) : Value::null();
}

// The texture root stores this callback and the resource holds the texture, so a strong pointer
// here would keep both alive forever.
TextureRoot::RestoreCallback BaseTextureResource::restoreCallback() {
    std::weak_ptr<BaseTextureResource> weak = std::static_pointer_cast<BaseTextureResource>(shared_from_this());
    return [weak](TextureRoot&) {
        if (auto self = weak.lock()) self->restoreFromContent();
    };
}

// Setting the texture already held skips the release, which would drop its data and callback. A
// null texture always gets Origin::None, whatever origin was passed.
void BaseTextureResource::setTexture(std::shared_ptr<Texture> texture, Origin origin) {
    if (texture != texture_) releaseTexture();
    texture_ = std::move(texture);
    origin_ = texture_ ? origin : Origin::None;
}

void BaseTextureResource::releaseTexture() {
    // A requester's default texture is the requester's to dispose.
    if (texture_ && origin_ != Origin::Default) {
        // Others may still hold the texture, so its root must no longer call back into this
        // resource.
        texture_->root()->setRestoreCallback({});
        texture_->root()->dropData();
    }
    texture_.reset();
    origin_ = Origin::None;
}

// Returns true when the conversion is over and false when decoded() will finish it. Content
// without bytes counts as over and leaves the texture as it was.
bool BaseTextureResource::convertImage(const Value& image, std::vector<CachePart> cacheParts) {
    boundContent_ = image;
    const std::shared_ptr<const std::vector<uint8_t>> bytes = ResourceContent::bytes(image);
    if (!bytes) return true;

    if (WebPDecoder::isWebPData(*bytes)) {
        const WebPDecoder::DecodeFunction& decode = WebPDecoder::decodeFunction();
        if (!decode) throw Error("WebP data, and no WebP decoder is installed");
        upload(decode(*bytes), "WebP", bytes->size());
        return true;
    }

    if (CompressedTexture::isCompressedTexture(*bytes)) {
        // Uploading into the existing root keeps the same Texture object, so its holders see the
        // new data.
        if (texture_ && origin_ == Origin::Content) {
            CompressedTexture::uploadInto(*texture_->root(), *bytes);
        } else {
            if (!services().graphics) throw Error("There is no graphics context to make a texture in");
            auto texture = CompressedTexture::create(*services().graphics, *bytes, textureScale(), mipmaps());
            texture->root()->setRestoreCallback(restoreCallback());
            setTexture(std::move(texture), Origin::Content);
        }
        return true;
    }

    // Only data bound for the image decoder gets this far. Parts that came from a bundle are not
    // offered to the cache again.
    if (!restoring_ && !fromBundle() && services().cache) {
        for (const CachePart& part : cacheParts) services().cache->cacheResource(part.url, part.data);
    }
    const std::shared_ptr<ImageDecoder>& decoder = services().images;
    if (!decoder) {
        // Nothing to try again with.
        setMaxRetries(0);
        throw Error("The image decoder cannot be started");
    }
    // Opened before the decode is requested, so that decoded() finds the deferral in place. A
    // restore is tracked by restoreComplete() instead.
    if (!restoring_) beginDeferredConversion();
    std::weak_ptr<BaseTextureResource> weak = std::static_pointer_cast<BaseTextureResource>(shared_from_this());
    const std::size_t size = bytes->size();
    decoding_ = decoder->decode(bytes, [weak, size](const LoadResult<PixelBuffer>& result) {
        if (auto self = weak.lock()) self->decoded(result, size);
    });
    return false;
}

void BaseTextureResource::decoded(const LoadResult<PixelBuffer>& result, std::size_t bytes) {
    // The handlers called below may drop the last outside reference to this resource.
    const auto keep = shared_from_this();
    decoding_.disconnect();
    if (!result.ok()) {
        if (restoring_) {
            errors().onUncaughtError(std::make_exception_ptr(Error(result.error)));
            finishRestore();
            return;
        }
        // A decode failure names the first URL and a failed upload below names the last: with two
        // URLs, urls()[0] here and urls()[1] there.
        handleLoadFailure(LoadFailure{"ioError", LoaderError{LoaderError::DECODE_FAILED, result.error}}, url(0),
                          std::make_exception_ptr(Error(result.error)));
        return;
    }
    try {
        upload(result.value, "Bytes", bytes);
        if (restoring_) {
            finishRestore();
            return;
        }
        finishImage();
    } catch (...) {
        if (restoring_) {
            errors().onUncaughtError(std::current_exception());
            finishRestore();
            return;
        }
        handleLoadFailure(LoadFailure{"contentError"}, urls().empty() ? std::string() : urls().back(),
                          std::current_exception());
        return;
    }
    // Reached only when a first load succeeds, after finishImage() has run; a restore or a failure
    // has returned by now.
    endDeferredConversion();
}

void BaseTextureResource::upload(const std::shared_ptr<PixelBuffer>& pixels, const std::string& label,
                                 std::size_t bytes) {
    // Failures are gathered here so that each is reported once, with its label and sizes, before
    // the memory check may throw. Missing pixels leave an existing texture untouched.
    std::optional<Error> failure;
    const bool noPixels = !pixels || pixels->empty();
    if (noPixels) {
        failure.emplace("There are no pixels to make a texture from", GraphicsContext::INVALID_TEXTURE_ERROR);
    } else if (texture_ && origin_ == Origin::Content) {
        try {
            texture_->root()->upload(*pixels);
        } catch (const Error& e) {
            failure = e;
        }
    } else if (!services().graphics) {
        failure.emplace("There is no graphics context to make a texture in");
    } else {
        GraphicsContext::Creation made =
            services().graphics->tryCreateRoot(pixels->width(), pixels->height(), textureScale(), mipmaps());
        if (made.ok()) {
            made.root->upload(*pixels);
            made.root->setRestoreCallback(restoreCallback());
            // This also releases a placeholder held until now, since only a texture of
            // Origin::Content is refilled in place.
            setTexture(std::make_shared<Texture>(made.root), Origin::Content);
        } else {
            failure.emplace(made.error, made.errorId);
        }
    }
    if (!failure) return;
    reportUpload(label, *failure, pixels.get(), bytes);
    // The exhausted texture memory is counted and thrown on, failing the conversion; any other
    // error leaves the resource without a texture.
    GraphicsUtil::lowMemoryCheck(*failure);
}

void BaseTextureResource::reportUpload(const std::string& label, const Error& failure, const PixelBuffer* pixels,
                                       std::size_t bytes) {
    const bool noPixels = !pixels || pixels->empty();
    auto details = Object::make();
    details->set("error_message", Value(failure.what()));
    if (noPixels) {
        details->set("url0", urlValue(0));
        details->set("url1", urlValue(1));
        details->set("bytes_loaded", Value(static_cast<uint64_t>(bytes)));
    } else {
        details->set("width", Value(pixels->width()));
        details->set("height", Value(pixels->height()));
        details->set("url0", urlValue(0));
        details->set("url1", urlValue(1));
    }
    // For example, an empty buffer from the decoder gives
    // "TextureAtlasResource.createTextureFromBitmapData Bytes error (No Pixels)".
    const std::string name =
        "TextureAtlasResource.createTextureFromBitmapData " + label + " error" + (noPixels ? " (No Pixels)" : "");
    errors().reportClientError(name, std::nullopt, std::string_view(), std::string_view(), Value(details));
}

void BaseTextureResource::restoreFromContent() {
    const auto keep = shared_from_this();
    // Raises the count by one for this texture before converting; finishRestore() makes the
    // matching dispatch, so each path must reach it exactly once.
    if (const auto& counted = restoreComplete()) counted->setThreshold(counted->threshold() + 1);
    restoring_ = true;
    // Stays true if convertImage() throws, so a failed restore is still counted as finished. With
    // false, decoded() finishes it.
    bool atOnce = true;
    try {
        atOnce = convertImage(boundContent_, {});
    } catch (...) {
        errors().onUncaughtError(std::current_exception());
    }
    if (atOnce) finishRestore();
}

void BaseTextureResource::finishRestore() {
    restoring_ = false;
    if (const auto& counted = restoreComplete()) counted->dispatch();
}

bool BaseTextureResource::onFail(const LoadFailure& failure) {
    // True from the base class means the failure is already dealt with. Otherwise the content is
    // let go and the resource completes with a placeholder.
    if (BaseResource::onFail(failure)) return true;
    const auto keep = shared_from_this();
    decoding_.disconnect();
    boundContent_ = Value::null();
    std::weak_ptr<BaseTextureResource> weak = std::static_pointer_cast<BaseTextureResource>(shared_from_this());
    whenActive([weak] {
        auto self = weak.lock();
        if (!self) return;
        try {
            Placeholder placeholder = self->makePlaceholder();
            // An owned placeholder is released with this resource; one that is not owned is marked
            // Default and its root is left alone.
            self->setTexture(std::move(placeholder.texture), placeholder.owned ? Origin::Placeholder : Origin::Default);
        } catch (...) {
            // No texture memory even for the placeholder: the resource completes without one.
            self->setTexture(nullptr, Origin::None);
            self->errors().onUncaughtError(std::current_exception());
        }
    });
    confirmLoaded();
    return true;
}

void BaseTextureResource::dispose() {
    BaseResource::dispose();
    // Stops a pending decode from delivering a texture to a disposed resource.
    decoding_.disconnect();
    boundContent_ = Value::null();
    releaseTexture();
}

// Drops only the pixel data. The texture object and the bound content stay, so that restore() can
// fill it again.
void BaseTextureResource::dump() {
    BaseResource::dump();
    if (texture_ && origin_ != Origin::Default) texture_->root()->dropData();
}

void BaseTextureResource::restore() {
    BaseResource::restore();
    if (!texture_ || origin_ == Origin::Default) return;
    // Set before the root is restored, so that the root can ask for its pixels through
    // restoreFromContent(). A placeholder has no bound content to convert and gets no callback.
    if (origin_ == Origin::Content) texture_->root()->setRestoreCallback(restoreCallback());
    texture_->root()->restore();
}

}  // namespace lumi
