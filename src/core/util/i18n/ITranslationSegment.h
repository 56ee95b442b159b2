#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// One piece of a parsed message: a fixed text, an argument put in, or a choice by number.
class ITranslationSegment {
public:
    virtual ~ITranslationSegment() = default;
    // This piece's text for the message's arguments.
    virtual std::string process(const std::vector<Value>& arguments) const = 0;
    // The same text added to `out`: a message fills one text, however deep its pieces nest.
    virtual void appendTo(std::string& out, const std::vector<Value>& arguments) const { out += process(arguments); }
};

using TranslationSegments = std::vector<std::unique_ptr<const ITranslationSegment>>;

}  // namespace lumi
