#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "platform/event/ScopedConnection.h"
#include "platform/value/Value.h"
#include "resources/resources/Dependency.h"
#include "resources/resources/IResource.h"
#include "resources/resources/ResourceBundleItemData.h"

namespace lumi {

class BinaryDataResource;
class BitmapDataResource;
class BitmapFontResource;
class ConsoleModel;
class DataBundleResource;
class DataResource;
class JSONResource;
class SoundBundleResource;
class ResourceManager;
class SoundResource;
class Texture;
class TextureAtlasResource;
class TextureResource;
class WallClockTimers;
class XMLResource;

// The named set of resources a screen or a feature needs, with the bundles it depends on. Its
// items are declared (from the data file's manifest, or by a screen), then requested through the
// resource manager; it is ready once every counted item has completed and every dependency that
// was not ready when added is ready, and it stays ready.
//
// Readiness is counted on onLoadComplete: its threshold is the number of counted items plus the
// dependencies not ready when added; each completed item and each dependency that becomes ready
// dispatches it once, and the dispatch that reaches the threshold passes to its listeners.
//
// A declaration restarts a 30 s wall-clock watchdog; when it runs out the bundle writes to the
// console trace what it still waits for. Readiness and failure stop it.
//
// The bundle also keeps the references its loads took (each requested item and the data file),
// so that its release gives back exactly those.
class ResourceBundle : public Dependency, public std::enable_shared_from_this<ResourceBundle> {
public:
    using Callback = ResourceBundleItemData::Callback;
    using Items = std::map<std::string, std::map<std::string, std::shared_ptr<ResourceBundleItemData>>>;
    using Resources = std::map<std::string, std::map<std::string, std::shared_ptr<IResource>>>;

    static constexpr std::string_view DEFAULT_IMAGE_FOLDER = "images2/";
    static constexpr int64_t WATCHDOG_MS = 30'000;

    struct Environment {
        std::weak_ptr<WallClockTimers> timers;
        std::shared_ptr<ConsoleModel> console;
    };

    // A reference the bundle's loads took and its release gives back.
    struct HeldReference {
        std::string url0;
        std::optional<std::string> url1;
        std::optional<ResourceType> type;
        double ttl = -1;
        int count = 0;
        // The bundle's data file (or JSON manifest), released with the defaults.
        bool dataFile = false;
    };

    explicit ResourceBundle(std::string name, Environment environment = {});
    ~ResourceBundle() override;
    ResourceBundle(const ResourceBundle&) = delete;
    ResourceBundle& operator=(const ResourceBundle&) = delete;

    // The image extension added to an atlas or font name without one; ".webp" unless changed.
    static std::string& DEFAULT_IMAGE_EXTENSION();

    // Dependency
    const std::string& name() const override { return name_; }
    bool isReady() const override { return ready_; }
    BaseSignal& onReady() override { return onLoadComplete_; }

    // Readiness is never cleared: setting false once ready changes nothing.
    void setReady(bool ready);
    int referenceCount() const { return referenceCount_; }
    void incrementReferenceCount() { ++referenceCount_; }
    void decrementReferenceCount();
    bool defer() const { return defer_; }
    void setDefer(bool defer) { defer_ = defer; }
    const std::vector<std::shared_ptr<Dependency>>& dependencies() const { return dependencies_; }
    const Items& resourceBundleItems() const { return items_; }
    const Resources& resourceItems() const { return resources_; }
    const Resources& getResources() const { return resources_; }
    void setResourceItems(Resources resources) { resources_ = std::move(resources); }
    CountedSignal& onLoadComplete() { return onLoadComplete_; }
    BaseSignal& onLoadFailed() { return onLoadFailed_; }
    BaseSignal& loadNow() { return loadNow_; }

    // addMultiUrlResource without url1; an empty url declares nothing.
    void addResource(std::string_view name, std::string_view url, const ResourceType& type, double ttl = -1,
                     Value properties = Value::null(), Callback onLoaded = {}, Callback onFailed = {},
                     bool decorate = true, std::string_view priority = "priority_normal", bool deferrable = true);
    // Declares an item, unless url0 is empty or the name is taken for the type; a counted one
    // raises the readiness threshold. Restarts the watchdog.
    void addMultiUrlResource(std::string_view name, std::string_view url0, std::optional<std::string_view> url1,
                             const ResourceType& type, double ttl = -1, Value properties = Value::null(),
                             Callback onLoaded = {}, Callback onFailed = {}, bool decorate = true,
                             std::string_view priority = "priority_normal", bool deferrable = true);
    // Forgets a declared item; a counted one lowers the threshold.
    void removeResource(const ResourceType& type, std::string_view name);
    std::shared_ptr<ResourceBundleItemData> findItem(const ResourceType& type, std::string_view name) const;
    // Adds a dependency once; one that is not ready is waited for.
    void addDependency(std::shared_ptr<Dependency> dependency);
    // Puts a requested resource under the type and name unless that name is taken (the first
    // stays), but in place of one that has failed.
    void insertResourceItem(const ResourceType& type, std::string_view name, std::shared_ptr<IResource> resource);
    // The requested resource, loaded or not; none when there is none.
    std::shared_ptr<IResource> getResource(const ResourceType& type, std::string_view name) const;

    std::shared_ptr<BinaryDataResource> getBinaryData(std::string_view name) const;
    std::shared_ptr<BitmapDataResource> getBitmapData(std::string_view name) const;
    std::shared_ptr<BitmapFontResource> getBitmapFont(std::string_view name) const;
    std::shared_ptr<DataBundleResource> getDataBundle(std::string_view name) const;
    std::shared_ptr<DataResource> getDataResource(std::string_view name) const;
    std::shared_ptr<JSONResource> getJSON(std::string_view name) const;
    std::shared_ptr<SoundBundleResource> getSoundBundle(std::string_view name) const;
    std::shared_ptr<SoundResource> getSound(std::string_view name) const;
    std::shared_ptr<TextureAtlasResource> getTextureAtlas(std::string_view name) const;
    std::shared_ptr<TextureResource> getTexture(std::string_view name) const;
    std::shared_ptr<XMLResource> getXML(std::string_view name) const;

    // A picture from outside the asset server (a player's profile picture). A name already
    // requested gives its resource and nothing else happens. Otherwise the url is requested
    // undecorated, with onLoaded, failing silently into the default texture, and declared as a
    // counted item that the bundle's release gives back; the resource when it has loaded
    // already, else none. An empty url requests nothing.
    std::shared_ptr<TextureResource> getOrLoadTexture(ResourceManager& manager, std::string_view textureName,
                                                      std::string_view textureUrl,
                                                      std::shared_ptr<Texture> defaultTexture, Callback onLoaded);
    // Declares an atlas: its image is imageUrl, by default "images2/" + name (with the default
    // image extension when it has no "."), its descriptor the image with ".json" for its
    // extension.
    void addTextureAtlas(std::string_view name, std::optional<std::string_view> imageUrl = std::nullopt,
                         double ttl = -1, Value properties = Value::null(), Callback onLoaded = {},
                         Callback onFailed = {}, bool decorate = true, std::string_view priority = "priority_normal",
                         bool deferrable = true);
    // The same for a bitmap font, whose descriptor takes ".fnt"; altUrl plays no part.
    void addBitmapFont(std::string_view name, std::optional<std::string_view> imageUrl = std::nullopt,
                       std::optional<std::string_view> altUrl = std::nullopt, double ttl = -1,
                       Value properties = Value::null(), Callback onLoaded = {}, Callback onFailed = {},
                       bool decorate = true, std::string_view priority = "priority_normal", bool deferrable = true);
    // Frees the GPU data of every requested texture and atlas not yet dumped; restore puts
    // them back.
    void dump();
    void restore();

    // An item completed: the readiness check, then one dispatch of onLoadComplete.
    void onLoaded(const std::shared_ptr<IResource>& resource);
    // An item failed: its declared item (by the resource's type and name) is forgotten,
    // onLoadFailed fires and the watchdog stops.
    void onFailed(const std::shared_ptr<IResource>& resource);
    // The same for the item declared under the type and name.
    void itemFailed(const ResourceType& type, std::string_view name);
    // Threshold minus the dispatches counted: items and dependencies not done.
    int countDependenciesNotReady() const { return onLoadComplete_.remaining(); }

    // Writes the watchdog's report to the console trace and returns it: the bundle's name,
    // " waiting on:" and a line break, then a line break, a tab and the name of every requested
    // resource not loaded and every dependency not ready; empty (and nothing written) when
    // nothing is pending.
    std::string traceBundleItems() const;
    void stopWatchdog();

    // The references the loads took.
    void holdItem(const ResourceBundleItemData& item, std::string_view name);
    void releaseHeldItem(const ResourceBundleItemData& item, std::string_view name);
    void holdDataFile(std::string url, const ResourceType& type);
    void releaseHeldDataFile();
    // Every held reference, emptied.
    std::vector<HeldReference> takeHeldReferences();

private:
    static std::string key(const ResourceType& type, std::string_view name);
    // The image url of an atlas or font name and its descriptor with the given extension.
    static std::pair<std::string, std::string> imageAndDescriptor(std::string_view name,
                                                                  std::optional<std::string_view> imageUrl,
                                                                  std::string_view descriptorExtension);
    void readinessCheck();
    void restartWatchdog();

    std::string name_;
    Environment env_;
    bool ready_ = false;
    int referenceCount_ = 0;
    bool defer_ = false;
    std::vector<std::shared_ptr<Dependency>> dependencies_;
    std::vector<ScopedConnection> dependencyConnections_;
    Items items_;
    Resources resources_;
    CountedSignal onLoadComplete_{0, "ResourceBundle_onLoadComplete"};
    BaseSignal onLoadFailed_{"ResourceBundle_onLoadFailed"};
    BaseSignal loadNow_{"ResourceBundle_loadNow"};
    uint64_t watchdog_ = 0;
    std::vector<std::shared_ptr<IResource>> dumped_;
    std::map<std::string, HeldReference> heldItems_;
    HeldReference heldDataFile_;
};

}  // namespace lumi
