/*
 * Shares resources by id, counts their references and decides when each is fetched, taken from a
 * data bundle, kept or disposed of. A request looks in resources_, then in the loaded data
 * bundles, and otherwise makes a resource and appends its loader to a queue for its host; an
 * unload drops one reference and disposes of the resource after the last. Bundle loads sit on top:
 * each is a loader in resourceBundleQ_ that comes back to the same request methods. A request that
 * returns a resource must be matched by one unload with the same urls and type. The manager has to
 * be owned by a shared_ptr, as it hands out pointers to itself.
 */
#include "resources/resources/ResourceManager.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorReporting.h"
#include "core/error/IErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/BaseProcessManager.h"
#include "core/service/IResourceCache.h"
#include "core/signals/CountedSignal.h"
#include "core/util/LayoutUtil.h"
#include "platform/clock/DelayedCall.h"
#include "platform/error/Error.h"
#include "platform/loading/LoaderContext.h"
#include "platform/loading/LoaderLocation.h"
#include "platform/loading/LoaderQueue.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceBundleLoader.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "platform/texture/TextureAtlas.h"
#include "resources/resources/resourceTypes/DataBundleResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/util/DataBundle.h"
#include "server/service/IUrlBuilder.h"

namespace lumi {
namespace {

// One slot for the process. The manager constructed last fills it, and a manager being destroyed
// empties it only if the slot still names that manager.
ResourceManager*& latest() {
    static ResourceManager* manager = nullptr;
    return manager;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower() is undefined for negative values,
    // which a plain char outside ASCII may have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Empty text counts as blank, since all_of() over nothing is true.
bool isBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// The earliest occurrence of any of the needles; npos and 0 for none.
std::pair<std::size_t, std::size_t> firstOf(std::string_view text, std::initializer_list<std::string_view> needles) {
    std::size_t best = std::string_view::npos;
    std::size_t length = 0;
    for (std::string_view needle : needles) {
        const std::size_t at = text.find(needle);
        // The position decides, not the order of the needles: in "a.png.webp" the needles ".webp"
        // and ".png" give position 1 and length 4.
        if (at != std::string_view::npos && (best == std::string_view::npos || at < best)) {
            best = at;
            length = needle.size();
        }
    }
    return {best, length};
}

// "ui/a.png" with ".png" among the needles and ".webp" as the replacement becomes "ui/a.webp".
// Without a match the text is copied unchanged.
std::string replaceFirstOf(std::string_view text, std::initializer_list<std::string_view> needles,
                           std::string_view replacement) {
    const auto [at, length] = firstOf(text, needles);
    std::string out(text);
    if (at != std::string_view::npos) out.replace(at, length, replacement);
    return out;
}

// Gives -1 for a character that is no hexadecimal digit, which percentDecode() uses to leave a
// stray "%" alone.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" as its byte and "+" as a blank; a "%" not followed by two hexadecimal digits stays.
std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both digits must lie inside the text, so "%4" at the end is kept as it is. "%2F" gives 2
        // * 16 + 15 = 47, the byte of "/", so "a%2Fb+c" becomes "a/b c".
        if (c == '%' && i + 2 < text.size()) {
            const int high = hexDigit(text[i + 1]);
            const int low = hexDigit(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step skips the "%".
                i += 2;
                continue;
            }
        }
        out += c == '+' ? ' ' : c;
    }
    return out;
}

// The view points into the given string, so the optional must outlive the result.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

// The text after the last "/", cut at its first "?" unless that is its first character.
std::string longLoadLabel(std::string_view url) {
    // "img/town.png?v=3" gives "town.png", while "img/?v=3" keeps "?v=3" so that the label is not
    // empty.
    const std::size_t slash = url.rfind('/');
    std::string_view label = slash == std::string_view::npos ? url : url.substr(slash + 1);
    const std::size_t query = label.find('?');
    if (query != std::string_view::npos && query != 0) label = label.substr(0, query);
    return std::string(label);
}

}  // namespace

ResourceManager::ResourceManager(Collaborators collaborators) : collaborators_(std::move(collaborators)) {
    latest() = this;
    // The given services are copied, so filling in their gaps below does not change the caller's
    // object.
    auto services = collaborators_.services ? std::make_shared<ResourceServices>(*collaborators_.services)
                                            : std::make_shared<ResourceServices>();
    // One cache: the manager's is the one every resource is made with.
    if (collaborators_.cache) {
        services->cache = collaborators_.cache;
    } else {
        collaborators_.cache = services->cache;
    }
    // Only gaps are filled: a reporter or statistics object that the services bring along stays
    // theirs.
    if (!services->errors) services->errors = collaborators_.errors;
    if (!services->statistics) services->statistics = collaborators_.statistics;
    services_ = services;

    const std::shared_ptr<LoaderContext>& loaders = services_->loaders;
    if (loaders) {
        // Pictures of the social network's picture hosts may be loaded, as players' records
        // name them; nothing waits for this.
        std::vector<std::string> allowed = loaders->policy().allowedHosts();
        // Added to the hosts already allowed rather than put in their place, and without repeating
        // one that is there.
        for (const std::string& host : LoaderPolicy::defaultAllowedHosts()) {
            if (std::find(allowed.begin(), allowed.end(), host) == allowed.end()) allowed.push_back(host);
        }
        loaders->policy().setAllowedHosts(std::move(allowed));
    }
    // The root holds a high and a low parent, and hostQueue() hangs one queue per host under
    // either. The tree lets enqueue() cancel the low side as a whole while progress is still read
    // at the root.
    root_ = std::make_shared<LoaderQueue>("root", MAX_CONNECTIONS_PER_QUEUE, loaders);
    highPriorityParent_ = std::make_shared<LoaderQueue>("highPriorityParent", MAX_CONNECTIONS_PER_QUEUE, loaders);
    lowPriorityParent_ = std::make_shared<LoaderQueue>("lowPriorityParent", MAX_CONNECTIONS_PER_QUEUE, loaders);
    root_->append(highPriorityParent_);
    root_->append(lowPriorityParent_);
}

ResourceManager::~ResourceManager() {
    if (latest() == this) latest() = nullptr;
    // Something else may still hold a loader, so it is told to stop and not just dropped with the
    // list.
    for (const auto& loader : resourceBundleQ_) loader->stop();
    for (auto& [id, entry] : resources_) {
        // Dropping the timer is enough here: the scheduled call holds the manager weakly and does
        // nothing once it is gone.
        if (entry.resource->ttlTimer()) entry.resource->setTtlTimer(nullptr);
    }
}

ResourceManager* ResourceManager::instance() { return latest(); }

// The first url loses its picture extension, so a ".png" and a ".webp" request for the same
// picture share one resource: "UI/Town.PNG" starts the id with "ui/town". A second url is
// lowercased but keeps its extension. The type's full name comes last, so one file read as two
// types makes two resources.
std::string ResourceManager::createResourceId(std::string_view url0, std::optional<std::string_view> url1,
                                              const ResourceType& type) {
    std::string id = lower(url0);
    const auto [at, length] = firstOf(id, {".jxr", ".webp", ".png", ".jpg", ".jpeg"});
    if (at != std::string::npos) id.erase(at, length);
    id += RESOURCE_ID_SPLITTER;
    if (url1) {
        id += lower(*url1);
        id += RESOURCE_ID_SPLITTER;
    }
    id += type.fullName();
    return id;
}

// The manager's own reporter goes first, then that of the services, then the current global one,
// so there is a reporter to call even when none was given.
IErrorReporter& ResourceManager::errors() const {
    if (collaborators_.errors) return *collaborators_.errors;
    if (services_->errors) return *services_->errors;
    return ErrorReporting::current();
}

// Returns false, and runs nothing, without a scheduler or with an empty function.
bool ResourceManager::nextFrame(std::function<void()> fn) const {
    auto pm = scheduler();
    if (!pm || !fn) return false;
    pm->delayCall(std::move(fn), 0);
    return true;
}

void ResourceManager::logError(std::string_view message) const {
    if (collaborators_.console) collaborators_.console->logError(message);
}

// Resources made by this class all come through here, so they share the same services and get the
// same restore signal.
std::shared_ptr<IResource> ResourceManager::newResource(const ResourceType& type) const {
    auto resource = type.create(services_);
    resource->setRestoreComplete(collaborators_.restoreComplete);
    return resource;
}

// --- Requests ---

std::shared_ptr<IResource> ResourceManager::loadResource(std::string_view url, const ResourceType& type,
                                                         Value properties, Callback onLoaded, Callback onFailed,
                                                         bool decorate, std::string_view priority) {
    // Stricter than the method it calls, which turns away only an empty url; a url of blanks ends
    // here. No callback runs in that case.
    if (isBlank(url)) return nullptr;
    return loadMultiUrlResource(url, std::nullopt, type, std::move(properties), std::move(onLoaded),
                                std::move(onFailed), decorate, priority);
}

// Whichever way the resource is found, it is returned with one reference taken for the caller,
// even if it has already failed. Callbacks run inside this call when the outcome is known,
// otherwise they are added to the resource's signals. An empty first url gives null, takes no
// reference and runs no callback.
std::shared_ptr<IResource> ResourceManager::loadMultiUrlResource(std::string_view url0,
                                                                 std::optional<std::string_view> url1,
                                                                 const ResourceType& type, Value properties,
                                                                 Callback onLoaded, Callback onFailed, bool decorate,
                                                                 std::string_view priority) {
    if (url0.empty()) return nullptr;
    // A callback run below may release the last outside pointer to the manager.
    const auto keep = shared_from_this();
    const std::string id = createResourceId(url0, url1, type);

    std::shared_ptr<IResource> resource;
    if (const auto it = resources_.find(id); it != resources_.end()) {
        resource = it->second.resource;
        // Copied, because the same properties are set once more below if the resource turns out to
        // be loaded.
        resource->setProperties(properties);
    } else if ((resource = checkBundles(url0, url1, type, id))) {
        // Taking it from the bundle gave it a reference; this request's is taken below.
        resource->decrementReferenceCount();
    } else {
        resource = newResource(type);
        resource->setId(id);
        std::vector<std::string> urls;
        std::vector<std::string> retryUrls;
        if (decorate) {
            // The retry urls skip the cache, so a second attempt fetches from the server even
            // where the first one read a cached copy. An undecorated request gets no retry urls.
            retryUrls.push_back(decorateUrl(url0, true));
            if (url1) retryUrls.push_back(decorateUrl(*url1, true));
            urls.push_back(decorateUrl(url0));
            if (url1) urls.push_back(decorateUrl(*url1));
        } else {
            urls.push_back(checkCacheForUndecoratedUrl(url0));
            if (url1) urls.push_back(checkCacheForUndecoratedUrl(*url1));
        }
        resource->setUrls(std::move(urls));
        resource->setRetryUrls(std::move(retryUrls));
        resource->setProperties(std::move(properties));
        // Registered before enqueue() can start the loader, so an early completion is not missed.
        registerCallbacks(resource, onLoaded, onFailed, true);
        enqueue(resource, priority);
        registerResource(id, resource);
        // The entry exists since registerResource(). Its connections are kept beside the resource
        // so that disposeResource() can cut them.
        Entry& entry = resources_[id];
        std::weak_ptr<ResourceManager> weak = keep;
        // The connection holds the manager weakly, as the resource may outlive it in a caller's
        // hands.
        entry.forceReload = resource->forceReload().add([weak](const std::shared_ptr<IResource>& r) {
            if (auto self = weak.lock()) self->onForceReloadResource(r);
        });
        // A data bundle's progress triggers a signal with the sum over the running fetches, not
        // with the bundle's own bytes.
        if (std::dynamic_pointer_cast<DataBundleResource>(resource)) {
            // The resource's progress, not its first loader's: a retry runs a loader of its own.
            entry.progress = resource->onProgress().add([weak](uint64_t, uint64_t) {
                auto self = weak.lock();
                if (!self) return;
                const auto [loaded, total] = self->fetchedBytes();
                self->progressSignal_.dispatch(double(loaded), double(total));
            });
        }
        cancelDisposal(*resource);
        resource->incrementReferenceCount();
        return resource;
    }

    // A resource with no references may still be waiting for its delayed disposal. The timer has
    // to go, or it would fire later for a resource that is in use again.
    cancelDisposal(*resource);
    resource->incrementReferenceCount();
    // A failed resource stays registered and answers with its failure again; this path starts no
    // new fetch.
    if (resource->didFail()) {
        if (onFailed) onFailed(resource);
    } else if (resource->isLoaded()) {
        resource->setProperties(std::move(properties));
        if (onLoaded) onLoaded(resource);
    } else {
        // Still fetched, or still decoding what a data bundle gave it.
        registerCallbacks(resource, onLoaded, onFailed, resource->fromBundle() != nullptr);
    }
    return resource;
}

// Keeps the two maps in step: dataBundleResources_ holds the registered resources that are data
// bundles. The erase matters when an id that belonged to a bundle is given to another kind of
// resource.
void ResourceManager::registerResource(const std::string& id, const std::shared_ptr<IResource>& resource) {
    Entry& entry = resources_[id];
    entry.resource = resource;
    if (auto bundle = std::dynamic_pointer_cast<DataBundleResource>(resource)) {
        dataBundleResources_[id] = bundle;
    } else {
        dataBundleResources_.erase(id);
    }
}

// Callbacks are added for one signal each. A reload therefore has to register the load-time
// listener again, as onForceReloadResource() does with longLoad set.
void ResourceManager::registerCallbacks(const std::shared_ptr<IResource>& resource, const Callback& onLoaded,
                                        const Callback& onFailed, bool longLoad) {
    if (onLoaded) {
        resource->onLoadComplete().addOnce([onLoaded](const std::shared_ptr<IResource>& r) { onLoaded(r); });
    }
    if (longLoad) {
        std::weak_ptr<ResourceManager> weak = weak_from_this();
        resource->onLoadComplete().addOnce([weak](const std::shared_ptr<IResource>& r) {
            if (auto self = weak.lock()) self->onSuccessfulLoad(r);
        });
    }
    if (onFailed) {
        resource->onLoadFailed().addOnce([onFailed](const std::shared_ptr<IResource>& r) { onFailed(r); });
    }
}

void ResourceManager::onSuccessfulLoad(const std::shared_ptr<IResource>& resource) {
    if (!resource) return;
    // Content decoded from a data bundle, or finished after its loader was released, has no
    // load time of its own.
    int64_t milliseconds = 0;
    if (const auto& loader = resource->currentLoader(); loader && !resource->fromBundle()) {
        milliseconds = loader->loadTime();
    }
    // Whole seconds are compared and reported: 12345 milliseconds become 12 seconds, and if that
    // reaches the threshold the statistic receives 12000.
    const int64_t seconds = milliseconds / 1000;
    if (seconds < LONG_LOAD_THRESHOLD || resource->urls().empty()) return;
    if (collaborators_.statistics) {
        collaborators_.statistics->event(COUNTER_LONG_LOAD.withLabel(longLoadLabel(resource->urls()[0])),
                                         double(seconds * 1000));
    }
}

// The order is the preference. With the layout prefix "hd/", "ui/a.png" gives "hd/ui/a.webp",
// "hd/ui/a.jxr", "hd/ui/a.png", then the same three without the prefix. A url with none of the
// picture extensions has just itself, with and without the prefix.
std::vector<std::string> ResourceManager::entryCandidates(std::string_view url) {
    std::vector<std::string> plain;
    if (firstOf(url, {".atf", ".png", ".jpg", ".jxr", ".webp"}).first != std::string_view::npos) {
        // ".webp" is missing from the needles because it is the target; a ".webp" url passes
        // through and then appears twice, which costs one extra lookup at most.
        plain.push_back(replaceFirstOf(url, {".atf", ".png", ".jpg", ".jxr"}, ".webp"));
        plain.push_back(replaceFirstOf(url, {".atf", ".png", ".jpg", ".webp"}, ".jxr"));
    }
    plain.emplace_back(url);
    const std::optional<std::string>& prefix = LayoutUtil::layout();
    if (!prefix || prefix->empty()) return plain;
    std::vector<std::string> all;
    for (const std::string& candidate : plain) all.push_back(*prefix + candidate);
    // The plain names follow the prefixed ones as the fallback for files that have no version for
    // the layout.
    all.insert(all.end(), plain.begin(), plain.end());
    return all;
}

namespace {

// The url itself is among the candidates, so the fallback is reached only when the bundle has none
// of them. Asking the bundle for the returned name therefore tells whether it has any form of the
// file.
std::string entryName(const DataBundle& bundle, std::string_view url) {
    for (const std::string& candidate : ResourceManager::entryCandidates(url)) {
        if (bundle.hasEntry(candidate)) return candidate;
    }
    return std::string(url);
}

}  // namespace

// The first url alone decides, and the second is then looked up in the same bundle. The first
// match in the map's order wins. A bundle that is still loading is passed over, so a request made
// in that time goes to the queues.
std::shared_ptr<IResource> ResourceManager::checkBundles(std::string_view url0, std::optional<std::string_view> url1,
                                                         const ResourceType& type, const std::string& id) {
    for (const auto& [bundleId, bundle] : dataBundleResources_) {
        if (!bundle->isLoaded() || !bundle->dataBundle()) continue;
        if (bundle->dataBundle()->hasEntry(entryName(*bundle->dataBundle(), url0))) {
            return addResourceFromDataBundle(bundle, url0, url1, type, id);
        }
    }
    return nullptr;
}

// The resource carries the names of the entries found, not the requested urls, while its id is
// still built from the request. That lets a later request or unload with the same arguments find
// it.
std::shared_ptr<IResource> ResourceManager::addResourceFromDataBundle(const std::shared_ptr<DataBundleResource>& bundle,
                                                                      std::string_view url0,
                                                                      std::optional<std::string_view> url1,
                                                                      const ResourceType& type, const std::string& id) {
    const std::shared_ptr<DataBundle> data = bundle->dataBundle();
    const std::string name0 = entryName(*data, url0);
    std::optional<std::string> name1;
    if (url1) name1 = entryName(*data, *url1);

    auto resource = newResource(type);
    std::vector<std::string> urls{name0};
    if (name1) urls.push_back(*name1);
    resource->setUrls(std::move(urls));
    resource->setId(id);
    // The mark is read later: unloadMultiUrlResource() disposes of such a resource without delay,
    // and onSuccessfulLoad() gives it no load time.
    resource->setFromBundle(data);
    // An error of the conversion goes to the caller; nothing is registered for it.
    resource->setContent({data->getEntry(name0), name1 ? data->getEntry(*name1) : Value::null()});
    resource->incrementReferenceCount();
    registerResource(id, resource);
    bundle->trackChildResource(resource);
    return resource;
}

void ResourceManager::unloadResource(std::string_view url, const ResourceType& type, double ttl, bool decorate,
                                     bool warnIfNotFound) {
    if (isBlank(url)) return;
    unloadMultiUrlResource(url, std::nullopt, type, ttl, decorate, warnIfNotFound);
}

// The id is rebuilt from the arguments, so they must name the same files and type as the request
// did. With two references the first call just lowers the count to 1; the second brings it to 0
// and disposes of the resource or starts its delay.
void ResourceManager::unloadMultiUrlResource(std::string_view url0, std::optional<std::string_view> url1,
                                             const ResourceType& type, double ttl, bool, bool warnIfNotFound) {
    if (url0.empty()) return;
    const std::string id = createResourceId(url0, url1, type);
    const auto it = resources_.find(id);
    if (it == resources_.end()) {
        // Callers that may unload something already gone pass false to keep this out of the
        // console.
        if (warnIfNotFound) logError("Unable to find resource to unload: " + id);
        return;
    }
    const std::shared_ptr<IResource> resource = it->second.resource;
    resource->decrementReferenceCount();
    if (resource->referenceCount() >= 1) return;
    // Content taken from a data bundle is cheap to take again.
    if (resource->fromBundle()) {
        disposeResource(resource);
        return;
    }
    // A negative ttl means the default delay, 0 disposes at once and a positive value waits that
    // many seconds.
    const double delay = ttl < 0 ? defaultTTL_ : ttl;
    if (delay <= 0) {
        disposeResource(resource);
    } else {
        scheduleDisposal(resource, delay);
    }
}

namespace {

// A kind other than Json is taken as a data bundle.
const ResourceType& typeOfKind(ResourceKind kind) {
    return kind == ResourceKind::Json ? ResourceTypes::json() : ResourceTypes::dataBundle();
}

}  // namespace

// Narrows the general request to plain values: a JSON resource hands over its data, a data bundle
// its record, or null when it has none. The callbacks are wrapped even when empty, so they are
// tested when the answer comes.
void ResourceManager::loadResource(const std::string& path, ResourceKind kind,
                                   std::function<void(const Value&)> loaded, std::function<void()> failed) {
    loadResource(
        path, typeOfKind(kind), Value::null(),
        [loaded = std::move(loaded)](const std::shared_ptr<IResource>& resource) {
            if (!loaded) return;
            if (const auto json = std::dynamic_pointer_cast<JSONResource>(resource)) {
                loaded(json->data());
            } else if (const auto bundle = std::dynamic_pointer_cast<DataBundleResource>(resource)) {
                loaded(bundle->dataBundle() ? bundle->dataBundle()->record() : Value::null());
            }
        },
        [failed = std::move(failed)](const std::shared_ptr<IResource>&) {
            if (failed) failed();
        });
}

void ResourceManager::unloadResource(const std::string& path, ResourceKind kind) {
    unloadResource(path, typeOfKind(kind));
}

// Takes no reference and starts nothing, so the caller must not unload for it. The resource may
// still be loading or have failed.
std::shared_ptr<IResource> ResourceManager::getResource(std::string_view url0, std::optional<std::string_view> url1,
                                                        const ResourceType& type) const {
    const auto it = resources_.find(createResourceId(url0, url1, type));
    return it == resources_.end() ? nullptr : it->second.resource;
}

// Does nothing without a timer, so callers need not ask first. The resource forgets the timer even
// when there is no scheduler left to remove it from.
void ResourceManager::cancelDisposal(IResource& resource) {
    const std::shared_ptr<DelayedCall> timer = resource.ttlTimer();
    if (!timer) return;
    resource.setTtlTimer(nullptr);
    if (auto pm = scheduler()) pm->remove(timer.get());
}

void ResourceManager::scheduleDisposal(const std::shared_ptr<IResource>& resource, double ttl) {
    // An earlier timer goes first, so at most one disposal is pending and the delay counts from
    // this call.
    cancelDisposal(*resource);
    auto pm = scheduler();
    // Without a scheduler nothing could end the delay, so the resource is disposed of now.
    if (!pm) {
        disposeResource(resource);
        return;
    }
    // Both are held weakly, so a pending disposal keeps neither the manager nor the resource
    // alive.
    std::weak_ptr<ResourceManager> weakSelf = weak_from_this();
    std::weak_ptr<IResource> weakResource = resource;
    resource->setTtlTimer(pm->delayCallNamed(
        [weakSelf, weakResource] {
            auto self = weakSelf.lock();
            auto target = weakResource.lock();
            if (!self || !target) return;
            // Forgotten before the disposal, which would otherwise try to cancel the very call
            // that is running.
            target->setTtlTimer(nullptr);
            self->disposeResource(target);
        },
        ttl, std::string(DISPOSE_CALL_PREFIX) + resource->id()));
}

void ResourceManager::disposeResource(const std::shared_ptr<IResource>& resource) {
    const auto it = resources_.find(resource->id());
    // Disposes only of the resource registered under its id. Another one may have taken the id
    // since the timer was set, as addEmbeddedMultiUrlResource() allows, and a resource that is
    // referenced again must stay.
    if (it == resources_.end() || it->second.resource != resource || resource->referenceCount() >= 1) return;
    // The argument may refer to a pointer stored in the map, which is about to be erased.
    const auto keep = resource;
    cancelDisposal(*resource);
    Entry entry = std::move(it->second);
    // Taken out of both maps before dispose(), so that a request made by code running there does
    // not find a resource half taken down.
    resources_.erase(it);
    dataBundleResources_.erase(resource->id());
    entry.progress.disconnect();
    entry.forceReload.disconnect();
    resource->dispose();
    // Listeners still waiting are dropped unanswered; after this the resource's signals reach
    // nobody.
    resource->onLoadComplete().removeAll();
    resource->onLoadFailed().removeAll();
    resource->forceReload().removeAll();
}

// --- Urls ---

std::string ResourceManager::decorateUrl(std::string_view url, bool useCdn) {
    const auto& cache = collaborators_.cache;
    // A cached copy is preferred unless useCdn rules it out. Without a cache, or when the cache
    // lacks the file, the url is built for the server.
    if (!useCdn && cache && cache->hasResource(url)) return cache->decorateUrl(url);
    return getFinalUrl(url);
}

// The asset manifest maps a path to a hashed name without extension. If "ui/town.png" maps to
// "ab12", the path becomes "ab12.png" and the parameter orig carries "ui/town.png". A path the
// manifest lacks stays as it is, without parameters.
std::string ResourceManager::getFinalUrl(std::string_view url) {
    std::string path(url);
    Value params;
    if (assetManifest_) {
        if (const auto it = assetManifest_->find(path); it != assetManifest_->end()) {
            const std::size_t dot = path.rfind('.');
            auto query = Object::make();
            query->set("orig", Value(path));
            params = Value(query);
            // The extension is cut from the old path before the assignment takes effect; a path
            // without a dot gets the bare hashed name.
            path = it->second + (dot == std::string::npos ? std::string() : path.substr(dot));
        }
    }
    // Without a builder the path is returned alone, and the orig parameter is left out.
    if (!collaborators_.assetUrlBuilder) return path;
    return collaborators_.assetUrlBuilder->buildUrl(path, params, 0);
}

// Reads back what getFinalUrl() wrote. From "ab12.png?orig=ui%2Ftown.png&v=1" it takes the plain
// path "ui/town.png" and the hash "ab12", and asks the cache for them. A url without orig is
// returned untouched and is not counted in the statistics.
std::string ResourceManager::checkCacheForUndecoratedUrl(std::string_view url) {
    const std::size_t at = url.find("orig=");
    if (at == std::string_view::npos) return std::string(url);
    std::string_view rest = url.substr(at + 5);
    // A character that is missing gives npos, the largest value, so the smaller one marks the
    // first that is there; if both are missing the rest is kept whole.
    rest = rest.substr(0, std::min(rest.find('&'), rest.find('#')));
    const std::string plain = percentDecode(rest);
    // The file name before the query, when it is a bare hash name (the cache ignores it).
    std::string hash;
    const std::string_view beforeQuery = url.substr(0, url.find('?'));
    const std::string_view file = beforeQuery.substr(beforeQuery.rfind('/') == std::string_view::npos
                                                         ? 0
                                                         : beforeQuery.rfind('/') + 1);
    // Only lowercase letters, digits and dots pass, so a name such as "Town_1.png" leaves the hash
    // empty. The last extension is then cut off.
    if (!file.empty() && std::all_of(file.begin(), file.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
        })) {
        hash = std::string(file.substr(0, file.rfind('.')));
    }
    const auto& cache = collaborators_.cache;
    const bool hit = cache && cache->hasResource(plain, hash);
    if (collaborators_.statistics) {
        collaborators_.statistics->event((hit ? COUNTER_LOAD_CACHE_HIT : COUNTER_LOAD_CACHE_MISS).withLabel(std::string(url)));
    }
    // On a hit the cache is asked for its url of the plain path; a miss keeps the given url, hash
    // included.
    return hit ? cache->decorateUrl(plain) : std::string(url);
}

// --- Queues ---

std::shared_ptr<LoaderQueue> ResourceManager::hostQueue(const std::string& host, bool low) {
    // One queue per host and side is made on first use and kept for later requests. Urls without a
    // host share the queue of the empty name, if that is what hostOf() gives for them.
    auto& byHost = low ? lplByDomain_ : hplByDomain_;
    if (const auto it = byHost.find(host); it != byHost.end()) return it->second;
    auto queue = std::make_shared<LoaderQueue>(host + (low ? "_low_pri" : "_high_pri"), MAX_CONNECTIONS_PER_QUEUE,
                                               services_->loaders);
    (low ? lowPriorityParent_ : highPriorityParent_)->append(queue);
    byHost.emplace(host, queue);
    return queue;
}

void ResourceManager::enqueue(const std::shared_ptr<IResource>& resource, std::string_view priority) {
    const std::shared_ptr<LoaderItem> loader = resource->loader();
    // A resource without a loader has nothing to fetch, so no queue is made for it.
    if (!loader) return;
    const std::string host = resource->urls().empty() ? std::string() : LoaderLocation::hostOf(resource->urls()[0]);
    // A priority other than the low one is treated as normal.
    if (priority == PRIORITY_LOW) {
        hostQueue(host, true)->append(loader);
    } else {
        hostQueue(host, false)->append(loader);
        // Normal requests go first: what the low-priority queues fetch now starts over later.
        lowPriorityParent_->cancel();
    }
    // A root that is already running is left alone, so adding a request does not restart it.
    if (!root_->isLoading()) root_->start();
}

// A loader with a parent is already counted through the root. One that runs without a parent would
// be missing from the totals, so it is collected here.
std::vector<std::shared_ptr<LoaderItem>> ResourceManager::retriesOutsideQueues() const {
    std::vector<std::shared_ptr<LoaderItem>> running;
    for (const auto& [id, bundle] : dataBundleResources_) {
        const std::shared_ptr<LoaderItem>& loader = bundle->currentLoader();
        if (loader && !loader->parent() && loader->isLoading()) running.push_back(loader);
    }
    return running;
}

// With 300 of 1000 bytes in the queues and a retry at 50 of 200, the result is 350 of 1200.
std::pair<uint64_t, uint64_t> ResourceManager::fetchedBytes() const {
    uint64_t loaded = root_->bytesLoaded();
    uint64_t total = root_->bytesTotal();
    for (const auto& loader : retriesOutsideQueues()) {
        loaded += loader->bytesLoaded();
        total += loader->bytesTotal();
    }
    return {loaded, total};
}

double ResourceManager::loaderProgress() const {
    const std::vector<std::shared_ptr<LoaderItem>> retries = retriesOutsideQueues();
    if (retries.empty()) return root_->progressFraction();
    // The root queue counts as one fetch beside each retry of a data bundle.
    double sum = root_->progressFraction();
    for (const auto& loader : retries) sum += loader->progressFraction();
    return sum / static_cast<double>(retries.size() + 1);
}

void ResourceManager::onForceReloadResource(const std::shared_ptr<IResource>& resource) {
    if (!resource) return;
    // The listener of the first load was added for one signal only, so the reload needs a new one
    // for its load time to be counted.
    registerCallbacks(resource, {}, {}, true);
    const std::shared_ptr<LoaderItem> loader = resource->currentLoader();
    if (!loader || resource->urls().empty()) return;
    // Taken out of its old queue before it joins another, so that it sits in one queue at a time
    // and is not counted twice. The host is read again because the resource's first url may have
    // changed.
    if (auto queue = loader->parent()) queue->remove(loader);
    hostQueue(LoaderLocation::hostOf(resource->urls()[0]), false)->append(loader);
    // Started directly if the queue has not done so on append, so a reload does not wait for its
    // turn.
    if (!loader->isLoading()) loader->load();
    if (!root_->isLoading()) root_->start();
}

// --- Bundles ---

std::shared_ptr<ResourceBundle> ResourceManager::createResourceBundle(std::optional<std::string_view> name) {
    ResourceBundle::Environment environment{collaborators_.timers, collaborators_.console};
    // A bundle without a name is not registered, so each such call makes a separate one and
    // findResourceBundle() does not return it. The text "null" counts as no name.
    if (!name || name->empty() || *name == "null") return std::make_shared<ResourceBundle>("unknown", environment);
    // One name means one bundle, so callers that ask for the same name share its items and its
    // readiness.
    if (const auto it = resourceBundles_.find(std::string(*name)); it != resourceBundles_.end()) return it->second;
    auto bundle = std::make_shared<ResourceBundle>(std::string(*name), environment);
    resourceBundles_.emplace(std::string(*name), bundle);
    return bundle;
}

// Only looks; unlike createResourceBundle() it makes nothing for an unknown name.
std::shared_ptr<ResourceBundle> ResourceManager::findResourceBundle(std::string_view name) const {
    const auto it = resourceBundles_.find(std::string(name));
    return it == resourceBundles_.end() ? nullptr : it->second;
}

// A ready bundle is answered at once in effect, a bundle with a running load gets the callbacks
// added to that load, and otherwise a new load starts. One bundle thus has at most one loader in
// the running list.
void ResourceManager::loadResourceBundle(const std::shared_ptr<ResourceBundle>& bundle, BundleCallback onLoaded,
                                         BundleCallback onDeferredLoaded, BundleCallback onFailed) {
    if (!bundle) return;
    if (bundle->isReady()) {
        // Answered through the scheduler, so a caller gets its callback the same way whether or
        // not the bundle was ready. The deferred and failure callbacks have nothing to report
        // here.
        if (onLoaded) nextFrame(std::move(onLoaded));
        return;
    }
    for (const auto& running : resourceBundleQ_) {
        if (running->resourceBundle() == bundle) {
            running->addOnLoaded(std::move(onLoaded));
            running->addOnDeferredLoaded(std::move(onDeferredLoaded));
            running->addOnFailed(std::move(onFailed));
            return;
        }
    }
    auto loader = std::make_shared<ResourceBundleLoader>(weak_from_this(), collaborators_.cache, bundle);
    loader->addOnLoaded(std::move(onLoaded));
    loader->addOnDeferredLoaded(std::move(onDeferredLoaded));
    loader->addOnFailed(std::move(onFailed));
    std::weak_ptr<ResourceManager> weakSelf = weak_from_this();
    std::weak_ptr<ResourceBundleLoader> weakLoader = loader;
    // The hook is stored in the loader itself, so a strong pointer to the loader would keep it
    // alive for good.
    loader->setOnDequeue([weakSelf, weakLoader] {
        auto self = weakSelf.lock();
        auto done = weakLoader.lock();
        if (!self || !done) return;
        auto& q = self->resourceBundleQ_;
        q.erase(std::remove(q.begin(), q.end(), done), q.end());
    });
    // Listed before its load() runs, so a second request in the same frame finds it and joins.
    resourceBundleQ_.push_back(loader);
    // The bundle may be unloaded before the next frame; the weak pointer then finds no loader, or
    // load() sees that it was stopped.
    nextFrame([weakLoader] {
        if (auto l = weakLoader.lock()) l->load();
    });
}

// Works only when the last reference goes; until then the bundle and its load stay as they are.
// loadResourceBundle() itself does not raise this count.
void ResourceManager::unloadResourceBundle(const std::shared_ptr<ResourceBundle>& bundle) {
    if (!bundle) return;
    bundle->decrementReferenceCount();
    if (bundle->referenceCount() >= 1) return;
    const auto keep = shared_from_this();
    // A load still running stops here: it starts nothing more and its late answers are ignored.
    std::vector<std::shared_ptr<ResourceBundleLoader>> stopped;
    // Collected first, because erasing from resourceBundleQ_ while looping over it would
    // invalidate the loop.
    for (const auto& running : resourceBundleQ_) {
        if (running->resourceBundle() == bundle) stopped.push_back(running);
    }
    for (const auto& loader : stopped) {
        loader->stop();
        resourceBundleQ_.erase(std::remove(resourceBundleQ_.begin(), resourceBundleQ_.end(), loader),
                               resourceBundleQ_.end());
    }
    // Holders still waiting are dropped, so they do not hear from a bundle whose files are being
    // given back.
    bundle->onLoadComplete().removeAll();
    bundle->onLoadFailed().removeAll();
    bundle->stopWatchdog();
    // Exactly the references its loads took: each requested item, then the data file.
    const std::vector<ResourceBundle::HeldReference> held = bundle->takeHeldReferences();
    for (const auto& reference : held) {
        // The items go in this pass and the data file in the one below, so the file they may have
        // been taken from is released after them.
        if (reference.dataFile || !reference.type) continue;
        // An item recorded with a count of 2 took two references, so it is unloaded twice.
        for (int i = 0; i < reference.count; ++i) {
            unloadMultiUrlResource(reference.url0, view(reference.url1), *reference.type, reference.ttl, true, false);
        }
    }
    // The pointer is compared as well as the name, since the name may belong to another bundle:
    // one made without a name is called "unknown" but is not the one registered under that name,
    // if any.
    if (const auto it = resourceBundles_.find(bundle->name()); it != resourceBundles_.end() && it->second == bundle) {
        resourceBundles_.erase(it);
    }
    for (const auto& reference : held) {
        if (!reference.dataFile || !reference.type) continue;
        for (int i = 0; i < reference.count; ++i) unloadResource(reference.url0, *reference.type);
    }
}

// --- Further operations ---

std::shared_ptr<IResource> ResourceManager::insertResource(std::string_view url, const ResourceType& type, Value data) {
    return insertMultiUrlResource(url, std::nullopt, type, std::move(data), Value::null());
}

// A resource already registered wins: the given content is ignored, and the caller gets the
// existing one with one more reference, to be unloaded like any other.
std::shared_ptr<IResource> ResourceManager::insertMultiUrlResource(std::string_view url0,
                                                                   std::optional<std::string_view> url1,
                                                                   const ResourceType& type, Value content0,
                                                                   Value content1) {
    const std::string id = createResourceId(url0, url1, type);
    if (const auto it = resources_.find(id); it != resources_.end()) {
        it->second.resource->incrementReferenceCount();
        return it->second.resource;
    }
    auto resource = newResource(type);
    // The urls are kept as given, because nothing is enqueued for an inserted resource.
    std::vector<std::string> urls{std::string(url0)};
    if (url1) urls.emplace_back(*url1);
    resource->setUrls(std::move(urls));
    resource->setId(id);
    // The list has two elements even for a single file; insertResource() passes null as the
    // second.
    resource->setContent({std::move(content0), std::move(content1)});
    registerResource(id, resource);
    resource->incrementReferenceCount();
    return resource;
}

std::shared_ptr<IResource> ResourceManager::addEmbeddedResource(std::string_view url, const ResourceType& type,
                                                                std::vector<Value> data) {
    return addEmbeddedMultiUrlResource(url, std::nullopt, type, std::move(data));
}

// Unlike insertMultiUrlResource() this replaces whatever the id holds, takes the content list as
// it comes and stores decorated urls. The new resource starts with one reference, for the caller.
std::shared_ptr<IResource> ResourceManager::addEmbeddedMultiUrlResource(std::string_view url0,
                                                                        std::optional<std::string_view> url1,
                                                                        const ResourceType& type,
                                                                        std::vector<Value> data) {
    const std::string id = createResourceId(url0, url1, type);
    auto resource = newResource(type);
    std::vector<std::string> urls{decorateUrl(url0)};
    if (url1) urls.push_back(decorateUrl(*url1));
    resource->setUrls(std::move(urls));
    resource->setId(id);
    resource->setContent(std::move(data));
    resource->incrementReferenceCount();
    // The whole entry goes, so the new resource does not inherit the reload and progress
    // connections of the old one.
    resources_.erase(id);
    registerResource(id, resource);
    return resource;
}

void ResourceManager::unloadAllResourcesNow() {
    const auto keep = shared_from_this();
    std::vector<std::shared_ptr<IResource>> all;
    // Copied first, because disposeResource() erases from resources_ as the loop below goes on.
    for (const auto& [id, entry] : resources_) all.push_back(entry.resource);
    for (const auto& resource : all) {
        cancelDisposal(*resource);
        while (resource->referenceCount() > 0) resource->decrementReferenceCount();
        while (resource->referenceCount() < 0) resource->incrementReferenceCount();
        // The count has been brought to zero from either side, since disposeResource() leaves a
        // resource alone while it has references.
        disposeResource(resource);
    }
}

// Gives one line per registered resource, its id and its reference count. A count of 0 marks one
// that waits for its delayed disposal.
std::string ResourceManager::profile() const {
    std::string text;
    for (const auto& [id, entry] : resources_) {
        text += id + " - " + std::to_string(entry.resource->referenceCount()) + "\n";
    }
    return text;
}

std::vector<std::string> ResourceManager::resourceIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, entry] : resources_) ids.push_back(id);
    return ids;
}

std::vector<std::string> ResourceManager::dataBundleResourceIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, bundle] : dataBundleResources_) ids.push_back(id);
    return ids;
}

void ResourceManager::setAssetManifest(const Value& manifest) {
    // Starts from an empty manifest, dropping earlier entries. A value that is no object leaves it
    // empty, and then assetExists() is false for any url.
    assetManifest_.emplace();
    if (const auto object = manifest.asObject()) {
        for (const auto& [key, value] : object->members()) (*assetManifest_)[key.str()] = Coercion::toText(value);
    }
}

// Adds to the manifest instead of replacing it; a path already there gets the new hashed name.
void ResourceManager::addAssetManifestDict(const std::map<std::string, std::string>& entries) {
    if (!assetManifest_) assetManifest_.emplace();
    for (const auto& [path, hashed] : entries) (*assetManifest_)[path] = hashed;
}

// Each line holds the hashed name, a tab and the path, so "ab12", a tab and "ui/town.png" maps
// "ui/town.png" to "ab12". Lines without a tab are skipped, and a path that comes twice keeps its
// last name. Existing entries stay.
void ResourceManager::addAssetManifestEntries(std::string_view text) {
    if (!assetManifest_) assetManifest_.emplace();
    std::string clean;
    // Carriage returns would otherwise end up at the end of the path, and lookups would miss it.
    for (char c : text)
        if (c != '\r') clean += c;
    std::size_t start = 0;
    // The last line needs no newline: end then becomes the size, and start moves one past it,
    // which ends the loop. Text that does end in a newline yields one more, empty line, which has
    // no tab.
    while (start <= clean.size()) {
        std::size_t end = clean.find('\n', start);
        if (end == std::string::npos) end = clean.size();
        const std::string line = clean.substr(start, end - start);
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos) {
            (*assetManifest_)[line.substr(tab + 1)] = line.substr(0, tab);
        }
        start = end + 1;
    }
}

// Without a manifest nothing is known to be missing, so any url is taken to exist.
bool ResourceManager::assetExists(std::string_view url) const {
    return !assetManifest_ || assetManifest_->count(std::string(url)) != 0;
}

// Gives the first candidate the manifest lists, or the url itself if it lists none. Without a
// manifest the first candidate wins outright: with no layout prefix "a.png" gives "a.webp".
std::string ResourceManager::getLayoutSpecificUrl(std::string_view url) const {
    for (const std::string& candidate : entryCandidates(url)) {
        if (assetExists(candidate)) return candidate;
    }
    return std::string(url);
}

// Replaces the whole manifest. Even a value that is no object leaves an empty one, which is enough
// for getAtlasName() not to throw.
void ResourceManager::initializeTextureManifest(const Value& manifest) {
    textureManifest_.emplace();
    if (const auto object = manifest.asObject()) {
        for (const auto& [key, value] : object->members()) (*textureManifest_)[key.str()] = Coercion::toText(value);
    }
}

std::optional<std::string> ResourceManager::getAtlasName(std::string_view textureId, bool stripLastPath) const {
    // Thrown whenever an id is given before initializeTextureManifest() has run, even if the
    // manifest would not be read. An empty id passes.
    if (!textureId.empty() && !textureManifest_) throw Error("_textureManifest was null.");
    if (!stripLastPath) return std::string(textureId);
    const std::size_t slash = textureId.rfind('/');
    const std::string folder(slash == std::string_view::npos ? std::string_view() : textureId.substr(0, slash));
    if (textureManifest_) {
        // For "town/houses/red" the folder is "town/houses": its manifest entry is used if there
        // is one, else the folder itself, because it contains a "/". For "town/red" without an
        // entry for "town" there is no atlas name.
        if (const auto it = textureManifest_->find(folder); it != textureManifest_->end()) return it->second;
    }
    if (folder.find('/') != std::string::npos) return folder;
    return std::nullopt;
}

// Looks up the first part of the path, where getAtlasName() uses all but the last:
// "town/houses/red" is searched as "town". It gives nothing, rather than throwing, when there is
// no manifest.
std::optional<std::string> ResourceManager::getAtlasByTextureId(std::string_view textureId) const {
    const std::size_t slash = textureId.find('/');
    if (slash == std::string_view::npos || !textureManifest_) return std::nullopt;
    const auto it = textureManifest_->find(std::string(textureId.substr(0, slash)));
    return it == textureManifest_->end() ? std::nullopt : std::optional<std::string>(it->second);
}

// An atlas that is still loading is reported as absent, so callers get one they can use or
// nothing. No reference is taken. The throw of getAtlasName() passes through.
std::shared_ptr<TextureAtlasResource> ResourceManager::getTextureAtlas(std::string_view textureId,
                                                                      const std::shared_ptr<ResourceBundle>& bundle) const {
    if (!bundle) return nullptr;
    const std::optional<std::string> atlasName = getAtlasName(textureId);
    if (!atlasName) return nullptr;
    auto atlas = bundle->getTextureAtlas(*atlasName);
    return atlas && atlas->isLoaded() ? atlas : nullptr;
}

std::shared_ptr<Texture> ResourceManager::getTextureFromAtlas(std::string_view textureId,
                                                              const std::shared_ptr<ResourceBundle>& bundle) const {
    const auto atlas = getTextureAtlas(textureId, bundle);
    if (!atlas || !atlas->textureAtlas()) return nullptr;
    // The atlas is asked for the full id, folder included, not for the part that getTextureName()
    // returns.
    return atlas->textureAtlas()->getTexture(textureId);
}

// Cuts at the first "/", so "town/houses/red" gives "houses/red". An id without a "/" has no
// texture name.
std::optional<std::string> ResourceManager::getTextureName(std::string_view textureId) {
    const std::size_t slash = textureId.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    return std::string(textureId.substr(slash + 1));
}

uint32_t ResourceManager::getColor(std::string_view, const std::shared_ptr<ResourceBundle>&,
                                   uint32_t defaultColor) const {
    return defaultColor;
}

}  // namespace lumi
