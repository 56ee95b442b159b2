#pragma once

#include <string>
#include <utility>

#include "core/util/i18n/ITranslationSegment.h"

namespace lumi {

// Text of a message that stands as written.
class LiteralTranslationSegment : public ITranslationSegment {
public:
    explicit LiteralTranslationSegment(std::string text) : text(std::move(text)) {}
    std::string process(const std::vector<Value>&) const override { return text; }
    void appendTo(std::string& out, const std::vector<Value>&) const override { out += text; }

    const std::string text;
};

}  // namespace lumi
