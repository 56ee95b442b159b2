/*
 * A loader whose content is the received body itself, undecoded and shared with whoever asks for
 * it.
 */
#pragma once

#include "platform/loading/Loader.h"

namespace lumi {

// Loads a file as bytes.
class BinaryLoader : public Loader {
public:
    using Loader::Loader;

    std::shared_ptr<const ByteArray> bytes() const { return bytes_; }
    // Empty until a body has arrived, and again after resetContent().
    LoaderContent content() const override { return bytes_ ? LoaderContent(bytes_) : LoaderContent(); }

protected:
    void received(std::vector<uint8_t> body) override;
    void resetContent() override { bytes_.reset(); }

private:
    std::shared_ptr<const ByteArray> bytes_;
};

}  // namespace lumi
