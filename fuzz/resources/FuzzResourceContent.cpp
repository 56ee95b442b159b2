// Any bytes, handed to any resource type as content (as bytes, as text or as XML text, in the
// main or the second part), load or raise an error to the caller, never crash; whatever loaded
// is usable, and disposal leaves nothing behind. The first byte picks the type and the form.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "platform/image/ImageCodec.h"
#include "platform/image/ImageDecoder.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/resourceTypes/BitmapDataResource.h"
#include "resources/resources/resourceTypes/BitmapFontResource.h"
#include "resources/resources/resourceTypes/DataBundleResource.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "resources/resources/resourceTypes/WebPDecoder.h"
#include "resources/resources/resourceTypes/XMLResource.h"

using namespace lumi;

namespace {

// Turns one input into a resource of one of eight types, gives it content and disposes of it,
// aborting when a promise is broken. The services passed to the resource are built on the first
// run and shared by the later ones, so whatever a resource leaves in them carries over. The order
// matters: content is set, the image decoder is polled, the texture is looked at, and the font
// registry is checked only after disposal.
void check(bool condition) {
    if (!condition) std::abort();
}

std::shared_ptr<ResourceServices> services() {
    static auto s = [] {
        auto made = std::make_shared<ResourceServices>();
        made->graphics = std::make_shared<GraphicsContext>();
        made->graphics->created("fuzz");
        made->graphics->setTextureMemoryLimit(std::size_t(64) << 20);
        made->images = std::make_shared<ImageDecoder>();
        made->fonts = std::make_shared<BitmapFontRegistry>();
        // The function is set on the class, not on one object, so doing it in the one-time setup
        // is enough. A failed decode is passed on as a null pointer.
        WebPDecoder::setDecodeFunction([](std::span<const uint8_t> bytes) -> std::shared_ptr<PixelBuffer> {
            LoadResult<PixelBuffer> decoded = ImageCodec::decode(bytes);
            return decoded.ok() ? decoded.value : nullptr;
        });
        return made;
    }();
    return s;
}

std::shared_ptr<BaseResource> make(int type) {
    switch (type) {
        case 0: return std::make_shared<JSONResource>(services());
        case 1: return std::make_shared<XMLResource>(services());
        case 2: return std::make_shared<DataBundleResource>(services());
        case 3: return std::make_shared<SoundResource>(services());
        case 4: return std::make_shared<TextureResource>(services());
        case 5: return std::make_shared<TextureAtlasResource>(services());
        case 6: return std::make_shared<BitmapFontResource>(services());
        default: return std::make_shared<BitmapDataResource>(services());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // A first byte of 141 (0x8D) gives type 141 % 8 = 5, an atlas; 141 / 8 = 17 and 17 % 3 = 2,
    // XML text; and its top bit is set, so second is true.
    const int type = data[0] % 8;
    const int form = (data[0] / 8) % 3;
    const bool second = data[0] & 0x80;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Value value = form == 0 ? Value(ByteArray::fromText(text)) : form == 1 ? Value(text) : Value::xml(text);

    auto resource = make(type);
    resource->setUrls({"fuzz/A.json", "fuzz/A.png"});
    // With second set, plain text fills the first part and the chosen form the second; otherwise
    // both parts hold the same value.
    std::vector<Value> content = second ? std::vector<Value>{Value(text), value} : std::vector<Value>{value, value};
    try {
        resource->setContent(content);
    } catch (const std::exception&) {
        // Types 0 to 3 must not count as loaded once setContent has thrown; types 4 to 7, the
        // image-based ones, are exempt.
        check(!resource->isLoaded() || type >= 4);
    }
    services()->images->poll();
    if (auto* texture = dynamic_cast<ITextureResource*>(resource.get())) {
        if (texture->texture()) check(texture->width() > 0 && texture->height() > 0);
    }
    (void)resource->debugMemUsage();
    resource->dispose();
    // The registry outlives this run, so a font name still held here would also be met by the next
    // input.
    check(services()->fonts->names().empty());
    return 0;
}
