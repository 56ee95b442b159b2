/*
 * Carries one bundle from its manifest to the answer its holders wait for. load() asks the manager
 * for the data file or the loose manifest, and either answer ends in onManifest(), which declares
 * the items on the bundle and queues them, at once or when a deferring bundle signals loadNow.
 * dequeue() then starts one item per scheduled call, and decide() settles the run as complete,
 * failed or handed over to the bundle's signals. Late answers test stopped_, left_ and handedOver_
 * before they act, and callbacks that lead back to the loader hold it weakly, so a pending answer
 * does not keep it alive.
 */
#include "resources/resources/ResourceBundleLoader.h"

#include "core/error/IErrorReporter.h"
#include "core/record/Coercion.h"
#include "core/service/IResourceCache.h"
#include "core/util/DeviceProfile.h"
#include "platform/json/JsonReader.h"
#include "platform/value/Object.h"
#include "resources/resources/MultiUrlResourceLoader.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/DataBundleResource.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "server/model/ProgressTrackerModel.h"

namespace lumi {
namespace {

constexpr const char* kManifestEntry = "__manifest";

// Nullish becomes empty text, so an entry whose type is nullish matches no branch of declare() and
// declares nothing.
std::string textOf(const Value& value) { return value.isNullish() ? std::string() : Coercion::toText(value); }

// The text with the first occurrence of `part` removed.
std::string withoutFirst(std::string text, std::string_view part) {
    // "hero_xml" without "_xml" is "hero", and "a_xml_xml" becomes "a_xml". A text that lacks the
    // part comes back unchanged.
    const std::size_t at = text.find(part);
    if (at != std::string::npos) text.erase(at, part.size());
    return text;
}

}  // namespace

// The manager is held weakly because its running list owns this loader; a strong pointer would
// close a cycle.
ResourceBundleLoader::ResourceBundleLoader(std::weak_ptr<ResourceManager> manager,
                                           std::shared_ptr<IResourceCache> cache,
                                           std::shared_ptr<ResourceBundle> bundle)
    : manager_(std::move(manager)), cache_(std::move(cache)), bundle_(std::move(bundle)) {}

ResourceBundleLoader::~ResourceBundleLoader() = default;

// Until the hand-over a callback waits in the loader's own list. decide() empties that list when
// it hands over, so a later joiner has to go to the bundle's signal or it would wait for nothing.
void ResourceBundleLoader::addOnLoaded(Callback callback) {
    if (!callback) return;
    if (handedOver_) {
        bundle_->onLoadComplete().addOnce([callback](const ValueList&) { callback(); });
        return;
    }
    onLoaded_.push_back(std::move(callback));
}

// Run by onManifest() after the items are declared, and only for a bundle that defers.
void ResourceBundleLoader::addOnDeferredLoaded(Callback callback) {
    if (callback) onDeferredLoaded_.push_back(std::move(callback));
}

// Splits at the hand-over as addOnLoaded() does, because decide() moves both lists together.
void ResourceBundleLoader::addOnFailed(Callback callback) {
    if (!callback) return;
    if (handedOver_) {
        bundle_->onLoadFailed().addOnce([callback](const ValueList&) { callback(); });
        return;
    }
    onFailed_.push_back(std::move(callback));
}

// The flag behind stopped_ is shared with the item loaders that queueItems() made, so setting it
// reaches those already started as well. The callbacks are dropped without being run. onDequeue_
// stays untouched: whoever stops the loader takes it out of the running list, as
// unloadResourceBundle() does.
void ResourceBundleLoader::stop() {
    *stopped_ = true;
    // Set as well so that failLoad() returns at once if it is still reached.
    left_ = true;
    queue_.clear();
    loadNow_.disconnect();
    itemFailed_.disconnect();
    onLoaded_.clear();
    onDeferredLoaded_.clear();
    onFailed_.clear();
}

// Works once per loader, since a second call finds started_ set. If the manager is gone, nothing
// is requested and started_ stays false.
void ResourceBundleLoader::load() {
    if (stopped() || left_ || started_) return;
    auto manager = manager_.lock();
    if (!manager) return;
    started_ = true;
    // The manager may answer inside loadResource() when the file is already loaded or has failed.
    // A failure then runs leave(), which can drop the running list's pointer, perhaps the last
    // one, while this method still uses its members.
    const auto keep = shared_from_this();
    std::weak_ptr<ResourceBundleLoader> weak = keep;
    if (DeviceProfile::useBundles()) {
        dataFileUrl_ = cache_ ? cache_->getAmfUrl(bundle_->name()) : std::string();
        dataFileType_ = ResourceTypes::dataBundle();
        // Recorded before the request, because an answer given inside loadResource() may reach
        // failLoad(), which releases what has been recorded here.
        bundle_->holdDataFile(dataFileUrl_, *dataFileType_);
        const auto resource = manager->loadResource(
            dataFileUrl_, *dataFileType_, Value::null(),
            [weak](const std::shared_ptr<IResource>& r) {
                if (auto self = weak.lock()) self->onDataFile(r);
            },
            [weak](const std::shared_ptr<IResource>&) {
                if (auto self = weak.lock()) self->onDataFileFailed();
            },
            ResourceManager::DECORATE_URLS, ResourceManager::PRIORITY_NORMAL);
        // A blank url, such as the empty one used without a cache, gives no resource and so takes
        // no reference. The record is withdrawn and the url emptied so that failLoad() does not
        // unload a file that was not requested.
        if (!resource) {
            bundle_->releaseHeldDataFile();
            dataFileUrl_.clear();
            failLoad();
        }
    } else {
        // A bundle named "town" reads "Manifest/town.json".
        dataFileUrl_ = "Manifest/" + bundle_->name() + ".json";
        dataFileType_ = ResourceTypes::json();
        bundle_->holdDataFile(dataFileUrl_, *dataFileType_);
        manager->loadResource(
            dataFileUrl_, *dataFileType_, Value::null(),
            [weak](const std::shared_ptr<IResource>& r) {
                auto self = weak.lock();
                auto json = std::dynamic_pointer_cast<JSONResource>(r);
                if (self && !self->stopped() && !self->left_) self->onManifest(json ? json->data() : Value());
            },
            {}, ResourceManager::DECORATE_URLS, ResourceManager::PRIORITY_NORMAL);
    }
}

// The manifest entry may be text or a value already decoded: text is parsed first, anything else
// goes on as it is. A resource of another type gives a null manifest, which declares no items.
void ResourceBundleLoader::onDataFile(const std::shared_ptr<IResource>& resource) {
    if (stopped() || left_) return;
    const auto keep = shared_from_this();
    const auto data = std::dynamic_pointer_cast<DataBundleResource>(resource);
    Value manifest = data ? data->getDataBundleEntry(kManifestEntry) : Value::null();
    if (const auto text = manifest.asString()) {
        const json::ParseResult parsed = json::parse(*text);
        if (!parsed.ok()) {
            // A manifest that cannot be read settles the load as a failure of its data file.
            auto details = Object::make();
            details->set("bundle", Value(bundle_->name()));
            details->set("url", Value(dataFileUrl_));
            details->set("error_message", Value(parsed.error->message));
            details->set("line", Value(static_cast<double>(parsed.error->line)));
            if (auto manager = manager_.lock()) {
                manager->errors().reportClientError("ResourceBundle manifest is not JSON",
                                                    bundle_->name() + ": " + parsed.error->message, std::string_view(),
                                                    std::nullopt, Value(details));
            }
            failLoad();
            return;
        }
        manifest = parsed.value;
    }
    onManifest(manifest);
}

void ResourceBundleLoader::onDataFileFailed() {
    if (stopped() || left_) return;
    failLoad();
}

// The items are declared whether or not the bundle defers; deferring holds back only their start.
void ResourceBundleLoader::onManifest(const Value& manifest) {
    const auto keep = shared_from_this();
    declare(manifest);
    // Tested again because declare() has run code of the manager and the bundle in between.
    if (stopped() || left_) return;
    if (!bundle_->defer()) {
        queueItems();
        return;
    }
    // Taken out of the member before the callbacks run, so one that adds another callback does not
    // disturb the loop below. A moved-from vector has no specified content, hence the clear().
    const std::vector<Callback> deferred = std::move(onDeferredLoaded_);
    onDeferredLoaded_.clear();
    std::weak_ptr<ResourceBundleLoader> weak = keep;
    // Connected before the deferred callbacks run, so that one which signals loadNow right away is
    // heard.
    loadNow_ = bundle_->loadNow().addOnce([weak](const ValueList&) {
        auto self = weak.lock();
        if (self && !self->stopped() && !self->left_) self->queueItems();
    });
    for (const auto& callback : deferred) callback();
}

// Each member's key is the first url and its value describes the item; a value that is no object
// is skipped. For example "ui/hero.xml" with name "hero_xml", type "atlas" and url1 "ui/hero.png"
// declares the atlas "hero" made of those two files.
void ResourceBundleLoader::declare(const Value& manifest) {
    const auto object = manifest.asObject();
    auto manager = manager_.lock();
    if (!object || !manager) return;
    // Items of a data file are taken out of it; loose files are fetched, so decorated.
    const bool decorate = dataFileType_ && *dataFileType_ == ResourceTypes::json();
    // Items get normal priority and are not deferrable, so they count towards readiness. The delay
    // of -1 stands for the manager's default when they are unloaded.
    const auto declareItem = [&](const std::string& name, const std::string& url0,
                                 std::optional<std::string> url1, const ResourceType& type) {
        bundle_->addMultiUrlResource(name, url0, url1 ? std::optional<std::string_view>(*url1) : std::nullopt, type,
                                     -1, Value::null(), {}, {}, decorate, ResourceManager::PRIORITY_NORMAL, false);
    };
    for (const auto& [key, value] : object->members()) {
        const std::string url0 = key.str();
        const auto entry = value.asObject();
        if (!entry) continue;
        const std::string name = textOf(entry->get("name"));
        const std::string type = textOf(entry->get("type"));
        std::optional<std::string> url1;
        if (const Value& second = entry->get("url1"); !second.isNullish()) url1 = textOf(second);
        if (type == "atlas") {
            // An atlas needs its image too, so an entry without url1 is passed over. Fonts follow
            // the same rule.
            if (url1) declareItem(withoutFirst(name, "_xml"), url0, url1, ResourceTypes::textureAtlas());
        } else if (type == "font") {
            if (url1) declareItem(withoutFirst(name, "_fnt"), url0, url1, ResourceTypes::bitmapFont());
        } else if (type == "texture") {
            declareItem(name, url0, std::nullopt, ResourceTypes::texture());
        } else if (type == "json") {
            declareItem(name, url0, std::nullopt, ResourceTypes::json());
        } else if (type == "xml") {
            declareItem(name, url0, std::nullopt, ResourceTypes::xml());
        } else if (type == "sound") {
            declareItem(name, url0, std::nullopt, ResourceTypes::sound());
        } else if (type == "workspace") {
            // The entry's name is that of another bundle, made or found by the manager. The
            // callback is empty because decide() reads the state of dependencies from the bundle's
            // count.
            auto dependency = manager->createResourceBundle(name);
            bundle_->addDependency(dependency);
            manager->loadResourceBundle(dependency, [] {});
        }
        // "sheet", "fontsheet" and any other type declare nothing.
    }
}

void ResourceBundleLoader::queueItems() {
    const auto keep = shared_from_this();
    // An item that fails from now until the hand-over fails this load; after it, the holders
    // wait on the bundle's own failure signal.
    std::weak_ptr<ResourceBundleLoader> weak = keep;
    itemFailed_ = bundle_->onLoadFailed().add([weak](const ValueList&) {
        auto self = weak.lock();
        if (self && !self->stopped() && !self->left_ && !self->handedOver_) self->failLoad();
    });
    for (const auto& [typeName, byName] : bundle_->resourceBundleItems()) {
        for (const auto& [name, item] : byName) {
            // A load after a failed one requests only what no load has requested yet: the
            // failed item (declared afresh) and the items never started. The others are
            // counted once, by the request that made them.
            if (item->requested) continue;
            auto loader = std::make_shared<MultiUrlResourceLoader>();
            loader->setResourceManager(manager_);
            loader->setResourceBundle(bundle_);
            loader->setResourceType(item->resourceType);
            loader->setResourceName(name);
            loader->setResourceItem(item);
            // The flag itself is shared, not its present value, so a later stop() is seen by the
            // item.
            loader->setStopped(stopped_);
            queue_.push_back(std::move(loader));
        }
    }
    // The steps are added to what other loads have announced: 5 steps and 3 queued items make 8.
    // dequeue() advances the tracker by one for each item it starts.
    if (ProgressTrackerModel* tracker = ProgressTrackerModel::instance()) {
        tracker->setLoadSteps(tracker->loadSteps() + static_cast<uint32_t>(queue_.size()));
    }
    // Needed with an empty queue too, since a bundle without items is settled by dequeue() as
    // well.
    scheduleDequeue();
}

void ResourceBundleLoader::scheduleDequeue() {
    auto manager = manager_.lock();
    if (!manager) return;
    std::weak_ptr<ResourceBundleLoader> weak = weak_from_this();
    manager->nextFrame([weak] {
        if (auto self = weak.lock()) self->dequeue();
    });
}

// With three items the first two calls reschedule themselves; the third empties the queue and goes
// on to decide() in the same call.
void ResourceBundleLoader::dequeue() {
    if (stopped() || left_) return;
    const auto keep = shared_from_this();
    if (!queue_.empty()) {
        const std::shared_ptr<MultiUrlResourceLoader> item = queue_.front();
        // Taken off before it starts, because its callbacks may reach failLoad() or stop(), which
        // clear the queue.
        queue_.pop_front();
        const std::shared_ptr<IResource> resource = item->load();
        // Catches a failure known as soon as the item starts. A later one arrives through
        // itemFailed_.
        if (!resource || resource->didFail()) failedAtOnce_ = true;
        if (ProgressTrackerModel* tracker = ProgressTrackerModel::instance()) {
            tracker->setLoadStep(tracker->loadStep() + 1);
        }
    } else if (bundle_->countDependenciesNotReady() <= 0) {
        // Nothing declared: ready now, unless a dependency is still loading; then the bundle
        // becomes ready, and its holders are answered, with its last dependency.
        bundle_->setReady(true);
        bundle_->stopWatchdog();
        // Dispatched after setReady(), so a handler that asks the bundle finds it ready.
        bundle_->onLoadComplete().dispatch();
    }
    // A callback of an item may have released the bundle.
    if (stopped() || left_) return;
    if (failedAtOnce_ || queue_.empty()) {
        decide();
    } else {
        scheduleDequeue();
    }
}

void ResourceBundleLoader::decide() {
    if (failedAtOnce_) {
        // No further item starts, and the holders hear of the failure now rather than waiting
        // for a completion that cannot come.
        failLoad();
        return;
    }
    if (bundle_->countDependenciesNotReady() > 0) {
        // Set before the callbacks move, so that one added from here on goes straight to the
        // signals.
        handedOver_ = true;
        itemFailed_.disconnect();
        for (const auto& callback : onLoaded_) {
            bundle_->onLoadComplete().addOnce([callback](const ValueList&) { callback(); });
        }
        for (const auto& callback : onFailed_) {
            bundle_->onLoadFailed().addOnce([callback](const ValueList&) { callback(); });
        }
        onLoaded_.clear();
        onFailed_.clear();
        std::weak_ptr<ResourceBundleLoader> weak = weak_from_this();
        // The loader stays in the running list until the bundle answers, so a request made
        // meanwhile joins it instead of starting a second load.
        const auto dequeueAction = [weak](const ValueList&) {
            if (auto self = weak.lock()) self->leave();
        };
        bundle_->onLoadComplete().addOnce(dequeueAction);
        // Whichever signal comes first takes the loader out; leave() ignores the other.
        bundle_->onLoadFailed().addOnce(dequeueAction);
        return;
    }
    itemFailed_.disconnect();
    // The callbacks travel in the scheduled function itself, so they run next frame even if the
    // loader is gone by then.
    std::vector<Callback> loaded = std::move(onLoaded_);
    onLoaded_.clear();
    onFailed_.clear();
    if (auto manager = manager_.lock()) {
        manager->nextFrame([loaded] {
            for (const auto& callback : loaded) callback();
        });
    }
    leave();
}

// A failure can come from the data file, the bundle's signal or an item that failed as it started;
// the test of left_ lets just the first one through.
void ResourceBundleLoader::failLoad() {
    if (left_) return;
    const auto keep = shared_from_this();
    queue_.clear();
    itemFailed_.disconnect();
    // An empty url means there is no reference to give back. The bundle's record is dropped
    // together with the unload, so that unloadResourceBundle() does not return the same reference
    // a second time.
    if (auto manager = manager_.lock(); manager && dataFileType_ && !dataFileUrl_.empty()) {
        bundle_->releaseHeldDataFile();
        manager->unloadResource(dataFileUrl_, *dataFileType_);
    }
    std::vector<Callback> failed = std::move(onFailed_);
    onFailed_.clear();
    onLoaded_.clear();
    onDeferredLoaded_.clear();
    // Out of the running list first, so that a failure callback that loads the bundle again
    // starts a new load.
    leave();
    for (const auto& callback : failed) callback();
}

// The hook is moved out before it is called, so it runs at most once. It erases the manager's
// pointer to this loader, so a caller that goes on using members afterwards must hold one of its
// own.
void ResourceBundleLoader::leave() {
    if (left_ && !onDequeue_) return;
    left_ = true;
    Callback dequeue = std::move(onDequeue_);
    onDequeue_ = nullptr;
    if (dequeue) dequeue();
}

}  // namespace lumi
