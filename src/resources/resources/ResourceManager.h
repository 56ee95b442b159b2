#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/service/IResourceManager.h"

namespace lumi {

class HttpChannel;
class HttpClient;
class IClientErrorReporter;
class IUrlBuilder;
class Injector;

// Loads the session's resources by asset path: the address comes from the asset URL builder,
// the bytes from the shared HTTP client; a JSON resource is its parsed text, a data bundle its
// decoded AMF3 "DataBundle". Each load takes one reference, each unload gives one back, and a
// resource without references is forgotten. A resource that failed fails again at once.
//
// The session flow's least form of the resource manager: no on-device cache, no media types,
// no bundles of screens.
class ResourceManager : public IResourceManager, public std::enable_shared_from_this<ResourceManager> {
public:
    ResourceManager();
    ~ResourceManager() override;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    void inject(Injector& injector);

    void loadResource(const std::string& path, ResourceKind kind, std::function<void(const Value&)> loaded,
                      std::function<void()> failed) override;
    void unloadResource(const std::string& path, ResourceKind kind) override;

    // References held on the resource; 0 when it is not loaded.
    int references(const std::string& path) const;

private:
    struct Waiter {
        std::function<void(const Value&)> loaded;
        std::function<void()> failed;
    };
    struct Resource {
        ResourceKind kind = ResourceKind::Json;
        int references = 0;
        bool loaded = false;
        bool failed = false;
        Value data;
        std::unique_ptr<HttpChannel> channel;
        std::vector<Waiter> waiting;
    };

    void fetch(const std::string& path, Resource& resource);
    void arrived(const std::string& path, int status, const std::string& body);
    void failedToLoad(const std::string& path, const std::string& why, bool badData);

    std::shared_ptr<HttpClient> http_;
    std::shared_ptr<IUrlBuilder> assetUrls_;
    std::shared_ptr<IClientErrorReporter> errors_;
    std::map<std::string, Resource> resources_;
};

}  // namespace lumi
