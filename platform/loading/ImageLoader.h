#pragma once

#include "platform/event/Connection.h"
#include "platform/loading/Loader.h"

namespace lumi {

// Loads a PNG, JPEG or WebP picture and decodes it through the shared image decoder as soon
// as its bytes are in; completion comes after decoding. Bytes that do not decode are an
// ioError with the decoder's message. A decode under way ends in exactly one outcome even
// when the loader's holders let go of it meanwhile; close() cancels it silently.
class ImageLoader : public Loader {
public:
    using Loader::Loader;
    ~ImageLoader() override;

    std::shared_ptr<const PixelBuffer> pixels() const { return pixels_; }
    LoaderContent content() const override { return pixels_ ? LoaderContent(pixels_) : LoaderContent(); }

protected:
    void received(std::vector<uint8_t> body) override;
    void resetContent() override;

private:
    std::shared_ptr<const PixelBuffer> pixels_;
    Connection decoding_;
};

}  // namespace lumi
