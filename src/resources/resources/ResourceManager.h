#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/controller/Counter.h"
#include "core/service/IResourceManager.h"
#include "platform/event/ScopedConnection.h"
#include "platform/signal/Signal.h"
#include "platform/value/Value.h"
#include "resources/resources/IResource.h"
#include "resources/resources/ResourceType.h"
#include "server/model/ILoaderProgressSource.h"

namespace lumi {

class BaseProcessManager;
class ConsoleModel;
class CountedSignal;
class DataBundleResource;
class IErrorReporter;
class IResourceCache;
class IStatsController;
class IUrlBuilder;
class LoaderItem;
class LoaderQueue;
class ResourceBundle;
class ResourceBundleLoader;
class Texture;
class TextureAtlasResource;
class WallClockTimers;
struct ResourceServices;

// The one place through which the client loads its media and data files. Every file becomes one
// shared, counted resource per resource id (the urls as passed and the type); the manager
// decides where it is fetched from (an entry of a data bundle already loaded, the device's copy
// when the bundle cache holds a clean one, else the asset server), queues fetches per host in
// two priorities, disposes a resource when its last holder lets go (at once or after a delay on
// the frame clock) and records long loads. It also loads and releases resource bundles.
//
// Callbacks take the resource. A request answers inside the call when the resource has loaded
// or failed already, or was decoded at once from a loaded data bundle; otherwise on a later
// frame. The reference of a request is taken before a callback that runs inside it, so a
// callback may release it at once.
//
// The session's steps reach it as IResourceManager: a JSON resource or a data bundle by asset
// path, decorated, answered with its data.
//
// instance() is the manager constructed last that still lives.
class ResourceManager : public ILoaderProgressSource,
                        public IResourceManager,
                        public std::enable_shared_from_this<ResourceManager> {
public:
    using Callback = std::function<void(const std::shared_ptr<IResource>&)>;
    using BundleCallback = std::function<void()>;

    static constexpr std::string_view PRIORITY_NORMAL = "priority_normal";
    static constexpr std::string_view PRIORITY_LOW = "priority_low";
    static constexpr bool DECORATE_URLS = true;
    static constexpr bool NO_DECORATE_URLS = false;
    // Seconds; a load that takes at least this long is recorded.
    static constexpr int LONG_LOAD_THRESHOLD = 5;
    static constexpr std::string_view RESOURCE_ID_SPLITTER = ":";
    static constexpr std::string_view DISPOSE_CALL_PREFIX = "ResourceManager.disposeResource:";
    static constexpr uint32_t DEFAULT_COLOR = 0xBAADF00D;
    static constexpr int MAX_CONNECTIONS_PER_QUEUE = 8;
    inline static const Counter COUNTER_LONG_LOAD{"Load", "long"};
    inline static const Counter COUNTER_LOAD_CACHE_HIT{"Load", "resource_cache_hit"};
    inline static const Counter COUNTER_LOAD_CACHE_MISS{"Load", "resource_cache_miss"};

    // What the composition root hands the manager. Every member may be missing in a test that
    // does not need it: without a scheduler nothing is delayed (a positive ttl disposes at once,
    // next-frame answers never come), without an asset url builder final urls are the paths.
    struct Collaborators {
        // The application's scheduler: delayed disposals and next-frame calls. Held weakly.
        std::weak_ptr<BaseProcessManager> scheduler;
        // The console of "Unable to find resource to unload" and the bundles' waiting reports.
        std::shared_ptr<ConsoleModel> console;
        // The named "assetUrlBuilder".
        std::shared_ptr<IUrlBuilder> assetUrlBuilder;
        std::shared_ptr<IStatsController> statistics;
        // The bundle cache; it is also the cache every resource is made with.
        std::shared_ptr<IResourceCache> cache;
        // The named "RestoreCompleteSignal", handed to every resource.
        std::shared_ptr<CountedSignal> restoreComplete;
        // What resources are made with (their loaders, decoders, reporters).
        std::shared_ptr<const ResourceServices> services;
        // The wall-clock timers of the bundles' waiting reports. Held weakly.
        std::weak_ptr<WallClockTimers> timers;
        // Reports of the bundles; none: the application's reporter.
        std::shared_ptr<IErrorReporter> errors;
    };

    explicit ResourceManager(Collaborators collaborators);
    ~ResourceManager() override;
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    static ResourceManager* instance();

    // The key of the registry: url0 in lower case without the first ".jxr", ".webp", ".png",
    // ".jpg" or ".jpeg" in it, ":", url1 in lower case and ":" when there is one, and the type's
    // full name.
    static std::string createResourceId(std::string_view url0, std::optional<std::string_view> url1,
                                        const ResourceType& type);

    // --- Requests ---

    // loadMultiUrlResource without url1; a blank url (empty or white space only) gives none and
    // does nothing.
    std::shared_ptr<IResource> loadResource(std::string_view url, const ResourceType& type,
                                            Value properties = Value::null(), Callback onLoaded = {},
                                            Callback onFailed = {}, bool decorate = DECORATE_URLS,
                                            std::string_view priority = PRIORITY_NORMAL);
    // The resource of (url0, url1, type) with one reference more; none for an empty url0. Its
    // content comes from a loaded data bundle when one holds it; an error converting that
    // content is thrown to the caller, and nothing is registered for it.
    std::shared_ptr<IResource> loadMultiUrlResource(std::string_view url0, std::optional<std::string_view> url1,
                                                    const ResourceType& type, Value properties = Value::null(),
                                                    Callback onLoaded = {}, Callback onFailed = {},
                                                    bool decorate = DECORATE_URLS,
                                                    std::string_view priority = PRIORITY_NORMAL);
    void unloadResource(std::string_view url, const ResourceType& type, double ttl = -1, bool decorate = DECORATE_URLS,
                        bool warnIfNotFound = true);
    // One reference less. At none left: a resource taken from a data bundle is disposed at once;
    // otherwise after ttl seconds (a negative ttl is the default ttl; 0 is at once). Releasing an
    // id that is not registered logs "Unable to find resource to unload: " and the id (unless
    // warnIfNotFound is false) and changes nothing. The decorate flag plays no part.
    void unloadMultiUrlResource(std::string_view url0, std::optional<std::string_view> url1, const ResourceType& type,
                                double ttl = -1, bool decorate = DECORATE_URLS, bool warnIfNotFound = true);
    // IResourceManager: the JSON resource's data, or the data bundle's record.
    void loadResource(const std::string& path, ResourceKind kind, std::function<void(const Value&)> loaded,
                      std::function<void()> failed) override;
    void unloadResource(const std::string& path, ResourceKind kind) override;

    // The registered resource, without a reference; none when there is none.
    std::shared_ptr<IResource> getResource(std::string_view url0, std::optional<std::string_view> url1,
                                           const ResourceType& type) const;

    // The url a relative asset path is fetched from: the device's copy when the cache holds a
    // clean one (not when useCdn), else the asset server's.
    std::string decorateUrl(std::string_view url, bool useCdn = false);
    // The asset server's url of a relative path (through the asset manifest when there is one).
    std::string getFinalUrl(std::string_view url);

    // Bytes loaded and bytes total of all fetches, on every progress report of a data bundle's
    // fetch, its retries included. A retry runs outside the queues (the resource starts it
    // itself), so the fetches are the root queue's and the retries of data bundles under way.
    Signal<double, double>& progressSignal() override { return progressSignal_; }
    // The share of the fetches done, 0 to 1: the root queue's, or, while data bundles retry,
    // the mean of the root queue's and each retry's.
    double loaderProgress() const override;
    double defaultTTL() const { return defaultTTL_; }
    void setDefaultTTL(double seconds) { defaultTTL_ = seconds; }

    // --- Bundles ---

    // The bundle registered under the name, made and registered on first use; a new unregistered
    // bundle named "unknown" for none, "" or "null".
    std::shared_ptr<ResourceBundle> createResourceBundle(std::optional<std::string_view> name);
    // Loads the bundle's manifest and items. Every callback runs at most once, never inside this
    // call: a ready bundle's onLoaded runs on the next frame (the others are not used); a bundle
    // already loading takes the callbacks into that load.
    void loadResourceBundle(const std::shared_ptr<ResourceBundle>& bundle, BundleCallback onLoaded,
                            BundleCallback onDeferredLoaded = {}, BundleCallback onFailed = {});
    // One reference less; at none left the bundle's load stops, its listeners go, every
    // reference it took (items and data file) is given back and it leaves the registry.
    void unloadResourceBundle(const std::shared_ptr<ResourceBundle>& bundle);
    // The registered bundle of the name; none when there is none.
    std::shared_ptr<ResourceBundle> findResourceBundle(std::string_view name) const;
    // How many bundle loads are running.
    std::size_t runningBundleLoads() const { return resourceBundleQ_.size(); }

    // --- Further operations ---

    // Registers, when the id is not registered, a resource of the type with the urls as passed and
    // the given content; in every case one reference more.
    std::shared_ptr<IResource> insertResource(std::string_view url, const ResourceType& type, Value data);
    std::shared_ptr<IResource> insertMultiUrlResource(std::string_view url0, std::optional<std::string_view> url1,
                                                      const ResourceType& type, Value content0, Value content1);
    // Registers a new resource with decorated urls and the given content, count 1, in place of a
    // registered one of the same id.
    std::shared_ptr<IResource> addEmbeddedResource(std::string_view url, const ResourceType& type,
                                                   std::vector<Value> data);
    std::shared_ptr<IResource> addEmbeddedMultiUrlResource(std::string_view url0, std::optional<std::string_view> url1,
                                                           const ResourceType& type, std::vector<Value> data);
    // Cancels every pending disposal and disposes every resource.
    void unloadAllResourcesNow();
    // One line per registered resource, by id: the id, " - " and its reference count.
    std::string profile() const;
    std::size_t numResources() const { return resources_.size(); }
    std::vector<std::string> resourceIds() const;
    std::vector<std::string> dataBundleResourceIds() const;

    void setAssetManifest(const Value& manifest);
    void addAssetManifestDict(const std::map<std::string, std::string>& entries);
    // Lines of a hashed name, a tab and a path; carriage returns are dropped.
    void addAssetManifestEntries(std::string_view text);
    const std::optional<std::map<std::string, std::string>>& manifest() const { return assetManifest_; }
    bool isReady() const { return assetManifest_.has_value(); }
    // True without an asset manifest, else whether it lists the url.
    bool assetExists(std::string_view url) const;
    // The first variant of the url (the bundles' image-name rule) that assetExists accepts, else
    // the url.
    std::string getLayoutSpecificUrl(std::string_view url) const;

    void initializeTextureManifest(const Value& manifest);
    // With stripping, the atlas of the id's folder (to its last "/") from the texture manifest,
    // else the folder when it still holds a "/", else none; without, the id. Throws
    // "_textureManifest was null." for a non-empty id before a texture manifest was given.
    std::optional<std::string> getAtlasName(std::string_view textureId, bool stripLastPath = true) const;
    // The texture manifest's atlas of the id's first path segment; none without a "/".
    std::optional<std::string> getAtlasByTextureId(std::string_view textureId) const;
    // The loaded atlas of the bundle named getAtlasName(textureId), and its sub-texture named by
    // the whole id; none when either is missing.
    std::shared_ptr<TextureAtlasResource> getTextureAtlas(std::string_view textureId,
                                                          const std::shared_ptr<ResourceBundle>& bundle) const;
    std::shared_ptr<Texture> getTextureFromAtlas(std::string_view textureId,
                                                 const std::shared_ptr<ResourceBundle>& bundle) const;
    // The text after the first "/"; none without one.
    static std::optional<std::string> getTextureName(std::string_view textureId);
    uint32_t getColor(std::string_view textureId, const std::shared_ptr<ResourceBundle>& bundle,
                      uint32_t defaultColor = DEFAULT_COLOR) const;
    bool hashUrls() const { return true; }
    const std::shared_ptr<IUrlBuilder>& assetUrlBuilder() const { return collaborators_.assetUrlBuilder; }

    // The entry names a data bundle is searched for, in order, for a url: with an image
    // extension its ".webp" and ".jxr" variants and the url itself, else the url; each first
    // with the layout prefix when one is set.
    static std::vector<std::string> entryCandidates(std::string_view url);

    // For the bundle loaders.
    IResourceCache* cache() const { return collaborators_.cache.get(); }
    const Collaborators& collaborators() const { return collaborators_; }
    IErrorReporter& errors() const;
    // Runs fn on the next frame; false when there is no scheduler.
    bool nextFrame(std::function<void()> fn) const;
    void logError(std::string_view message) const;

private:
    struct Entry {
        std::shared_ptr<IResource> resource;
        ScopedConnection progress;
        ScopedConnection forceReload;
    };

    std::shared_ptr<IResource> newResource(const ResourceType& type) const;
    void registerResource(const std::string& id, const std::shared_ptr<IResource>& resource);
    std::shared_ptr<IResource> checkBundles(std::string_view url0, std::optional<std::string_view> url1,
                                            const ResourceType& type, const std::string& id);
    std::shared_ptr<IResource> addResourceFromDataBundle(const std::shared_ptr<DataBundleResource>& bundle,
                                                         std::string_view url0, std::optional<std::string_view> url1,
                                                         const ResourceType& type, const std::string& id);
    std::string checkCacheForUndecoratedUrl(std::string_view url);
    void registerCallbacks(const std::shared_ptr<IResource>& resource, const Callback& onLoaded,
                           const Callback& onFailed, bool longLoad);
    void onSuccessfulLoad(const std::shared_ptr<IResource>& resource);
    void enqueue(const std::shared_ptr<IResource>& resource, std::string_view priority);
    // The loaders of data bundles that fetch outside the queues now (their retries).
    std::vector<std::shared_ptr<LoaderItem>> retriesOutsideQueues() const;
    std::pair<uint64_t, uint64_t> fetchedBytes() const;
    std::shared_ptr<LoaderQueue> hostQueue(const std::string& host, bool low);
    void onForceReloadResource(const std::shared_ptr<IResource>& resource);
    void cancelDisposal(IResource& resource);
    void scheduleDisposal(const std::shared_ptr<IResource>& resource, double ttl);
    void disposeResource(const std::shared_ptr<IResource>& resource);
    std::shared_ptr<BaseProcessManager> scheduler() const { return collaborators_.scheduler.lock(); }

    Collaborators collaborators_;
    std::shared_ptr<const ResourceServices> services_;
    std::map<std::string, Entry> resources_;
    std::map<std::string, std::shared_ptr<DataBundleResource>> dataBundleResources_;
    std::map<std::string, std::shared_ptr<ResourceBundle>> resourceBundles_;
    std::vector<std::shared_ptr<ResourceBundleLoader>> resourceBundleQ_;
    std::shared_ptr<LoaderQueue> root_;
    std::shared_ptr<LoaderQueue> highPriorityParent_;
    std::shared_ptr<LoaderQueue> lowPriorityParent_;
    std::map<std::string, std::shared_ptr<LoaderQueue>> hplByDomain_;
    std::map<std::string, std::shared_ptr<LoaderQueue>> lplByDomain_;
    std::optional<std::map<std::string, std::string>> assetManifest_;
    std::optional<std::map<std::string, std::string>> textureManifest_;
    double defaultTTL_ = 0;
    Signal<double, double> progressSignal_;
};

}  // namespace lumi
