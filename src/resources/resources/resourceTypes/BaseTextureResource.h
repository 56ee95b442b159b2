#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event/ScopedConnection.h"
#include "platform/texture/LoadResult.h"
#include "platform/texture/TextureRoot.h"
#include "resources/resources/BaseResource.h"
#include "resources/resources/resourceTypes/ITextureResource.h"

namespace lumi {

class Error;
class PixelBuffer;

// The image pipeline that single textures, atlases and bitmap fonts share.
//
// Image content is converted by kind: WebP bytes through WebPDecoder's function at once;
// texture data of the GPU layer's own form (CompressedTexture) straight into the texture;
// other bytes through the asynchronous image decoder, after they were offered to the bundle
// cache (downloads only); anything else makes no texture. The download's loader stays until
// the decoder has delivered, so an image that does not decode is fetched again like any other
// failed attempt.
//
// The converted content stays bound to the texture's restore callback: after a lost graphics
// context the same content is converted again into the same texture object, counted on the
// shared restore signal (threshold raised by one, dispatched once the pixels are back).
//
// A final failure is always handled: the type's placeholder (or the requester's default
// texture) is taken once the application is active, and completion is sent at once.
class BaseTextureResource : public BaseResource, public ITextureResource {
public:
    explicit BaseTextureResource(std::shared_ptr<const ResourceServices> services);
    ~BaseTextureResource() override;

    // ITextureResource
    uint32_t width() const override;
    uint32_t height() const override;
    std::string format() const override;
    std::shared_ptr<Texture> texture() const override { return texture_; }
    double scale() const override;

    void dispose() override;
    // Frees the pixels of a texture this resource made (the object stays).
    void dump() override;
    // Puts them back through the restore callback.
    void restore() override;
    // Native width times native height times 4; 0 without a texture.
    uint64_t debugMemUsage() const override;

protected:
    // Where the downloaded parts go in the bundle cache, when they go there at all.
    struct CachePart {
        std::string url;
        Value data;
    };

    // Converts the image part. True when it finished at once, and the caller finishes the load;
    // false when the image decoder has it, and finishImage follows its delivery. Throws when the
    // content cannot be used.
    bool convertImage(const Value& image, std::vector<CachePart> cacheParts);
    // The image is converted (with or without a texture): finish the load. May throw.
    virtual void finishImage() = 0;
    virtual double textureScale() const = 0;
    // What stands in after a final failure, and whether this resource owns it.
    struct Placeholder {
        std::shared_ptr<Texture> texture;
        bool owned = true;
    };
    virtual Placeholder makePlaceholder() = 0;

    bool onFail(const LoadFailure& failure) override;
    // The "mipmaps" option (false unless given).
    bool mipmaps() const;
    // The url of a part; empty when there is none.
    std::string url(std::size_t part) const;
    Value urlValue(std::size_t part) const;

private:
    enum class Origin { None, Content, Placeholder, Default };

    void upload(const std::shared_ptr<PixelBuffer>& pixels, const std::string& label, std::size_t bytes);
    void decoded(const LoadResult<PixelBuffer>& result, std::size_t bytes);
    void reportUpload(const std::string& label, const Error& failure, const PixelBuffer* pixels, std::size_t bytes);
    TextureRoot::RestoreCallback restoreCallback();
    void restoreFromContent();
    void finishRestore();
    void setTexture(std::shared_ptr<Texture> texture, Origin origin);
    void releaseTexture();

    std::shared_ptr<Texture> texture_;
    Origin origin_ = Origin::None;
    // The content the restore callback converts again.
    Value boundContent_ = Value::null();
    bool restoring_ = false;
    ScopedConnection decoding_;
};

}  // namespace lumi
