#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/value/Value.h"

namespace lumi {

// A descriptor entry's named fields, read alike from an XML element's attributes and from a
// JSON object's members, so the atlas and font readers parse both forms with one code path.
// Used inside the texture facility only.
class DescriptorFields {
public:
    // A field that is there but unusable. Readers turn it into their error result.
    class Invalid : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    explicit DescriptorFields(pugi::xml_node node) : node_(node) {}
    explicit DescriptorFields(const Value& object) : object_(&object) {}

    bool has(std::string_view name) const;
    // None when absent; throws Invalid when present but not a finite number.
    std::optional<double> number(std::string_view name) const;
    double requiredNumber(std::string_view name, std::string_view what) const;
    // Empty when absent.
    std::string text(std::string_view name) const;
    // "true" or "1" (or a JSON true or non-zero number).
    bool flag(std::string_view name) const;

    // A number from the whole text, as XML and JSON texts give it.
    static std::optional<double> parseNumber(std::string_view text);
    // The number at the start of a text ("1.5x" gives 1.5), or none.
    static std::optional<double> parseLeadingNumber(std::string_view text);

private:
    pugi::xml_node node_;
    const Value* object_ = nullptr;
};

}  // namespace lumi
