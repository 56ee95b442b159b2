#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Object.h"

namespace lumi {

// A manifest of the asset server as the bundle cache holds it: bundle name to digest text.
// It holds its own copy of the members, so changes made to it never reach the caller's
// object, nor the caller's changes it.
class RemoteManifest {
public:
    RemoteManifest() = default;
    // The members of an object; anything else gives an empty manifest.
    explicit RemoteManifest(const Value& manifest);

    // The digest of the name; none when the name is absent or its digest is not a text.
    std::optional<std::string> getMD5(std::string_view name) const;
    void setMD5(std::string_view name, const Value& digest);
    bool hasKey(std::string_view name) const;
    // The names in the manifest's order.
    std::vector<std::string> names() const;

private:
    Ref<Object> digests_ = Object::make();
};

}  // namespace lumi
