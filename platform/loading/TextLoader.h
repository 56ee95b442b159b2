#pragma once

#include <optional>

#include "platform/loading/Loader.h"

namespace lumi {

// Loads a file as UTF-8 text (a leading byte-order mark dropped); bytes that are not UTF-8
// are an ioError.
class TextLoader : public Loader {
public:
    using Loader::Loader;

    const std::optional<std::string>& text() const { return text_; }
    LoaderContent content() const override { return text_ ? LoaderContent(*text_) : LoaderContent(); }

protected:
    void received(std::vector<uint8_t> body) override;
    void resetContent() override { text_.reset(); }

private:
    std::optional<std::string> text_;
};

}  // namespace lumi
