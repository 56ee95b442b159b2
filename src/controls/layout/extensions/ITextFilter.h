#pragma once

#include <string>

namespace lumi {

// Turns a text given to a label into the text it shows.
class ITextFilter {
public:
    virtual ~ITextFilter() = default;
    virtual std::string filter(const std::string& text) const = 0;
};

}  // namespace lumi
