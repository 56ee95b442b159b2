#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The kinds of resource the session steps load by path.
enum class ResourceKind {
    Json,        // a JSON resource: its data is the parsed file
    DataBundle,  // a data bundle: its data is the decoded ".amf" bundle
};

// The resource manager as the session steps reach it: load a resource by its asset path and
// give the reference back. Every load takes one reference, which unloadResource returns.
class IResourceManager {
public:
    virtual ~IResourceManager() = default;

    // `loaded` receives the resource's data; a resource that already failed fails at once.
    virtual void loadResource(const std::string& path, ResourceKind kind, std::function<void(const Value&)> loaded,
                              std::function<void()> failed) = 0;
    virtual void unloadResource(const std::string& path, ResourceKind kind) = 0;
    // Gives back a screen's resource bundle by its name ("Music"); a manager without named
    // bundles has nothing to give back.
    virtual void releaseBundle(const std::string& /*name*/) {}
};

}  // namespace lumi
