#pragma once

#include <string>
#include <string_view>

namespace lumi {

// A record whose translatable texts live in one translation bundle under keys of its own.
class ITranslationBundleProvider {
public:
    virtual ~ITranslationBundleProvider() = default;
    virtual std::string bundleName() const = 0;
    // The key of one of the record's fields in its bundle.
    virtual std::string generateKey(std::string_view fieldName) const = 0;
};

}  // namespace lumi
