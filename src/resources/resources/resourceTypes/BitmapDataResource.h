#pragma once

#include "platform/event/ScopedConnection.h"
#include "resources/resources/BaseResource.h"

namespace lumi {

class BitmapData;

// Decoded pixels kept in main memory, without a texture: WebP bytes through WebPDecoder's
// function, other pictures through the asynchronous image decoder (after a download was offered
// to the bundle cache); texture data of the GPU layer's own form, and content that is no bytes,
// load without pixels. A picture that does not decode takes the path of content that cannot be
// set up.
class BitmapDataResource : public BaseResource {
public:
    using BaseResource::BaseResource;

    // None until loaded, after dump and after disposal.
    const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }

    void dispose() override;
    // Releases the pixels; nothing brings them back.
    void dump() override;
    // Width times height times 4; 0 without pixels.
    uint64_t debugMemUsage() const override;
    std::string typeName() const override { return "BitmapDataResource"; }

protected:
    std::shared_ptr<LoaderItem> initLoader() override;
    void initContent(const ResourceContent::List& content) override;

private:
    std::shared_ptr<BitmapData> bitmapData_;
    ScopedConnection decoding_;
};

}  // namespace lumi
