#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event/ScopedConnection.h"
#include "platform/value/Value.h"
#include "resources/resources/IResource.h"
#include "resources/resources/ResourceType.h"

namespace lumi {

class IResourceCache;
class MultiUrlResourceLoader;
class ResourceBundle;
class ResourceManager;

// One load of a resource bundle: reads its manifest (the "__manifest" entry of its data file,
// or a JSON file when bundles are off), declares the items the manifest lists, then starts one
// item per frame and answers its holders once the bundle is ready, or fails.
//
// The holders' callbacks each run at most once, without arguments. When the last item has been
// started while items or dependencies are still outstanding, they are handed to the bundle's
// signals, and so are callbacks that join later. An item that fails before that hand-over (as
// it is started, or later while items are still to start), a data file that finally fails and
// a manifest text that is not JSON fail the load: nothing more starts, the data file is given
// back and every failure callback runs once.
//
// A load of a bundle that an earlier load left not ready requests only the items no load has
// requested (the failed one, declared again, and those never started), so each item counts
// once towards readiness.
//
// stop() ends the load for good: nothing starts after it and late answers are ignored.
class ResourceBundleLoader : public std::enable_shared_from_this<ResourceBundleLoader> {
public:
    using Callback = std::function<void()>;

    ResourceBundleLoader(std::weak_ptr<ResourceManager> manager, std::shared_ptr<IResourceCache> cache,
                         std::shared_ptr<ResourceBundle> bundle);
    ~ResourceBundleLoader();
    ResourceBundleLoader(const ResourceBundleLoader&) = delete;
    ResourceBundleLoader& operator=(const ResourceBundleLoader&) = delete;

    const std::shared_ptr<ResourceBundle>& resourceBundle() const { return bundle_; }
    void setResourceBundle(std::shared_ptr<ResourceBundle> bundle) { bundle_ = std::move(bundle); }
    const std::shared_ptr<IResourceCache>& resourceCache() const { return cache_; }

    // None is not added.
    void addOnLoaded(Callback callback);
    void addOnDeferredLoaded(Callback callback);
    void addOnFailed(Callback callback);
    // What takes this load out of the manager's running list.
    void setOnDequeue(Callback dequeue) { onDequeue_ = std::move(dequeue); }

    void load();
    void stop();
    bool stopped() const { return *stopped_; }
    // Whether the callbacks now live on the bundle's signals.
    bool handedOver() const { return handedOver_; }
    // The data file's url; empty before load.
    const std::string& dataFileUrl() const { return dataFileUrl_; }

private:
    void onDataFile(const std::shared_ptr<IResource>& resource);
    void onDataFileFailed();
    void onManifest(const Value& manifest);
    void declare(const Value& manifest);
    void queueItems();
    void scheduleDequeue();
    void dequeue();
    void decide();
    // Gives the data file back, runs every failure callback once and leaves the running list.
    void failLoad();
    void leave();

    std::weak_ptr<ResourceManager> manager_;
    std::shared_ptr<IResourceCache> cache_;
    std::shared_ptr<ResourceBundle> bundle_;
    std::string dataFileUrl_;
    std::optional<ResourceType> dataFileType_;
    bool failedAtOnce_ = false;
    bool handedOver_ = false;
    bool started_ = false;
    bool left_ = false;
    std::deque<std::shared_ptr<MultiUrlResourceLoader>> queue_;
    std::vector<Callback> onLoaded_;
    std::vector<Callback> onDeferredLoaded_;
    std::vector<Callback> onFailed_;
    Callback onDequeue_;
    std::shared_ptr<bool> stopped_ = std::make_shared<bool>(false);
    ScopedConnection loadNow_;
    // The bundle's failure signal while the items start, until the hand-over.
    ScopedConnection itemFailed_;
};

}  // namespace lumi
