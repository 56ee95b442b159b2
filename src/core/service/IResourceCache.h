#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/value/Value.h"

namespace lumi {

// The on-device cache of the asset bundles, as the start-up and restart steps drive it. Its
// two recorded versions live in memory only, none after a start.
class IResourceCache {
public:
    virtual ~IResourceCache() = default;

    // The application version whose manifest the cache last took.
    virtual const std::optional<std::string>& version() const = 0;
    virtual void setVersion(std::optional<std::string> version) = 0;
    // The static-data version whose uploaded-assets manifest the cache last took.
    virtual const std::optional<std::string>& staticDataVersion() const = 0;
    virtual void setStaticDataVersion(std::optional<std::string> version) = 0;

    // Takes a remote manifest (asset names to content hashes); success on the next frame.
    virtual void load(const Value& manifest, std::function<void()> success, std::function<void()> failure) = 0;
    // Merges an uploaded-assets manifest into the remote one; must follow a load.
    virtual void update(const Value& manifest, std::function<void()> success, std::function<void()> failure) = 0;
};

}  // namespace lumi
