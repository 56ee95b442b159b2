#pragma once

#include <memory>
#include <string_view>

#include "platform/event/ScopedConnection.h"

namespace lumi {

class Application;
class LoaderContext;
struct ContextRuntime;

// The loaders every resource fetches with: the runtime's shared HTTP client, its application
// and storage folders and the shell's image decoder, polled once a frame in the shell's network
// phase for as long as this object lives. The asset servers named in `assetUrls` (space
// separated) are trusted hosts; every other host is reached only as the loader policy allows.
class ResourceLoaders {
public:
    ResourceLoaders(const ContextRuntime& runtime, std::string_view assetUrls);
    ~ResourceLoaders();
    ResourceLoaders(const ResourceLoaders&) = delete;
    ResourceLoaders& operator=(const ResourceLoaders&) = delete;

    const std::shared_ptr<LoaderContext>& context() const { return context_; }

private:
    std::shared_ptr<LoaderContext> context_;
    ScopedConnection step_;
};

}  // namespace lumi
