/*
 * Keeps what a bundle has declared (items_), requested (resources_) and must give back
 * (heldItems_, heldDataFile_), and turns completions and failures into signals. Declaring an item
 * or adding an unready dependency raises the threshold of onLoadComplete_; each completion runs
 * the readiness check and then dispatches, in that order, so listeners of the last dispatch
 * already find the bundle ready. A failure takes the declared item back out of the count and fires
 * onLoadFailed_. Callbacks given to timers and dependencies hold the bundle weakly, so it must be
 * owned by a shared_ptr before anything is declared or added.
 */
#include "resources/resources/ResourceBundle.h"

#include <algorithm>

#include "core/model/ConsoleModel.h"
#include "platform/time/WallClockTimers.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/resourceTypes/BinaryDataResource.h"
#include "resources/resources/resourceTypes/BitmapDataResource.h"
#include "resources/resources/resourceTypes/BitmapFontResource.h"
#include "resources/resources/resourceTypes/DataBundleResource.h"
#include "resources/resources/resourceTypes/DataResource.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/SoundBundleResource.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "resources/resources/resourceTypes/XMLResource.h"

namespace lumi {

ResourceBundle::ResourceBundle(std::string name, Environment environment)
    : name_(std::move(name)), env_(std::move(environment)) {}

ResourceBundle::~ResourceBundle() { stopWatchdog(); }

// Hands out a reference to one string shared by all bundles, so a change affects every atlas or
// font declared afterwards and none declared before.
std::string& ResourceBundle::DEFAULT_IMAGE_EXTENSION() {
    static std::string extension = ".webp";
    return extension;
}

// Raises the flag alone: the threshold is untouched and the listeners of onLoadComplete_ are not
// told.
void ResourceBundle::setReady(bool ready) {
    if (!ready) return;
    ready_ = true;
}

// Stops at zero, so a surplus release cannot make the count negative.
void ResourceBundle::decrementReferenceCount() {
    if (referenceCount_ > 0) --referenceCount_;
}

// The line break keeps the two parts apart: without it, type "ab" with name "c" and type "a" with
// name "bc" would share a key.
std::string ResourceBundle::key(const ResourceType& type, std::string_view name) {
    return type.fullName() + "\n" + std::string(name);
}

void ResourceBundle::addResource(std::string_view name, std::string_view url, const ResourceType& type, double ttl,
                                 Value properties, Callback onLoaded, Callback onFailed, bool decorate,
                                 std::string_view priority, bool deferrable) {
    addMultiUrlResource(name, url, std::nullopt, type, ttl, std::move(properties), std::move(onLoaded),
                        std::move(onFailed), decorate, priority, deferrable);
}

void ResourceBundle::addMultiUrlResource(std::string_view name, std::string_view url0,
                                         std::optional<std::string_view> url1, const ResourceType& type, double ttl,
                                         Value properties, Callback onLoaded, Callback onFailed, bool decorate,
                                         std::string_view priority, bool deferrable) {
    if (url0.empty()) return;
    auto& byName = items_[type.fullName()];
    // The first declaration wins: a second one under the same type and name is dropped whole, its
    // callbacks included, and neither raises the threshold nor restarts the watchdog.
    if (byName.count(std::string(name))) return;
    auto item = std::make_shared<ResourceBundleItemData>(
        std::string(url0), url1 ? std::optional<std::string>(std::string(*url1)) : std::nullopt, type);
    item->ttl = ttl;
    item->properties = std::move(properties);
    item->onLoaded = std::move(onLoaded);
    item->onFailed = std::move(onFailed);
    item->decorate = decorate;
    item->priority = std::string(priority);
    item->deferrable = deferrable;
    byName.emplace(std::string(name), item);
    // Paired with the decrease in removeResource, so counted() has to give the same answer for an
    // item at both moments or the threshold drifts.
    if (item->counted()) onLoadComplete_.setThreshold(onLoadComplete_.threshold() + 1);
    restartWatchdog();
}

std::shared_ptr<ResourceBundleItemData> ResourceBundle::findItem(const ResourceType& type,
                                                                 std::string_view name) const {
    const auto byType = items_.find(type.fullName());
    if (byType == items_.end()) return nullptr;
    const auto it = byType->second.find(std::string(name));
    return it == byType->second.end() ? nullptr : it->second;
}

// With a threshold of 3 and one completion counted, two are outstanding; removing a counted item
// makes the threshold 2 and leaves one, so the next completion makes the bundle ready. An unknown
// type or name changes nothing.
void ResourceBundle::removeResource(const ResourceType& type, std::string_view name) {
    const auto byType = items_.find(type.fullName());
    if (byType == items_.end()) return;
    const auto it = byType->second.find(std::string(name));
    if (it == byType->second.end()) return;
    // Read before the erase, which may destroy the item.
    const bool counted = it->second->counted();
    byType->second.erase(it);
    // Drops the type's empty map as well, so items_ lists only types that still have a
    // declaration.
    if (byType->second.empty()) items_.erase(byType);
    if (counted) onLoadComplete_.setThreshold(std::max(0, onLoadComplete_.threshold() - 1));
}

void ResourceBundle::addDependency(std::shared_ptr<Dependency> dependency) {
    if (!dependency) return;
    if (std::find(dependencies_.begin(), dependencies_.end(), dependency) != dependencies_.end()) return;
    // A dependency that is ready already adds nothing to the threshold, as no dispatch will come
    // from it.
    if (!dependency->isReady()) {
        onLoadComplete_.setThreshold(onLoadComplete_.threshold() + 1);
        // A weak pointer, so that waiting on a dependency does not keep this bundle alive; the
        // callback does nothing once the bundle is gone.
        std::weak_ptr<ResourceBundle> weak = weak_from_this();
        dependencyConnections_.emplace_back(dependency->onReady().addOnce([weak](const ValueList&) {
            auto self = weak.lock();
            if (!self) return;
            // The same order as in onLoaded: the check counts the dispatch that follows it as
            // still outstanding.
            self->readinessCheck();
            self->onLoadComplete_.dispatch();
        }));
    }
    dependencies_.push_back(std::move(dependency));
}

void ResourceBundle::insertResourceItem(const ResourceType& type, std::string_view name,
                                        std::shared_ptr<IResource> resource) {
    auto& byName = resources_[type.fullName()];
    // The resource is passed as a copy, so it is still there for the replacement below when the
    // name is taken.
    const auto [it, added] = byName.emplace(std::string(name), resource);
    // A failed resource is given up by its item; the item's new request takes its place.
    if (!added && it->second && it->second->didFail() && resource) it->second = std::move(resource);
}

// Looks up with find rather than the index operator, which would add an empty entry for every type
// or name asked for.
std::shared_ptr<IResource> ResourceBundle::getResource(const ResourceType& type, std::string_view name) const {
    const auto byType = resources_.find(type.fullName());
    if (byType == resources_.end()) return nullptr;
    const auto it = byType->second.find(std::string(name));
    return it == byType->second.end() ? nullptr : it->second;
}

// Like the typed getters below, gives none both when nothing is stored under the name and when the
// stored resource is of another class.
std::shared_ptr<BinaryDataResource> ResourceBundle::getBinaryData(std::string_view name) const {
    return std::dynamic_pointer_cast<BinaryDataResource>(getResource(ResourceTypes::binaryData(), name));
}

std::shared_ptr<BitmapDataResource> ResourceBundle::getBitmapData(std::string_view name) const {
    return std::dynamic_pointer_cast<BitmapDataResource>(getResource(ResourceTypes::bitmapData(), name));
}

std::shared_ptr<BitmapFontResource> ResourceBundle::getBitmapFont(std::string_view name) const {
    return std::dynamic_pointer_cast<BitmapFontResource>(getResource(ResourceTypes::bitmapFont(), name));
}

std::shared_ptr<TextureAtlasResource> ResourceBundle::getTextureAtlas(std::string_view name) const {
    return std::dynamic_pointer_cast<TextureAtlasResource>(getResource(ResourceTypes::textureAtlas(), name));
}

std::shared_ptr<TextureResource> ResourceBundle::getTexture(std::string_view name) const {
    return std::dynamic_pointer_cast<TextureResource>(getResource(ResourceTypes::texture(), name));
}

std::shared_ptr<DataBundleResource> ResourceBundle::getDataBundle(std::string_view name) const {
    return std::dynamic_pointer_cast<DataBundleResource>(getResource(ResourceTypes::dataBundle(), name));
}

std::shared_ptr<DataResource> ResourceBundle::getDataResource(std::string_view name) const {
    return std::dynamic_pointer_cast<DataResource>(getResource(ResourceTypes::data(), name));
}

std::shared_ptr<JSONResource> ResourceBundle::getJSON(std::string_view name) const {
    return std::dynamic_pointer_cast<JSONResource>(getResource(ResourceTypes::json(), name));
}

std::shared_ptr<SoundBundleResource> ResourceBundle::getSoundBundle(std::string_view name) const {
    return std::dynamic_pointer_cast<SoundBundleResource>(getResource(ResourceTypes::soundBundle(), name));
}

std::shared_ptr<SoundResource> ResourceBundle::getSound(std::string_view name) const {
    return std::dynamic_pointer_cast<SoundResource>(getResource(ResourceTypes::sound(), name));
}

std::shared_ptr<XMLResource> ResourceBundle::getXML(std::string_view name) const {
    return std::dynamic_pointer_cast<XMLResource>(getResource(ResourceTypes::xml(), name));
}

std::shared_ptr<TextureResource> ResourceBundle::getOrLoadTexture(ResourceManager& manager, std::string_view textureName,
                                                                  std::string_view textureUrl,
                                                                  std::shared_ptr<Texture> defaultTexture,
                                                                  Callback onLoaded) {
    const ResourceType& type = ResourceTypes::texture();
    // Returned whether it has loaded or not, and the onLoaded passed in is dropped.
    if (getResource(type, textureName)) return getTexture(textureName);
    if (textureUrl.empty()) return nullptr;
    // Keeps the bundle alive to the end of the method, even if a callback run by the request lets
    // go of the last reference to it.
    const auto keep = shared_from_this();
    auto resource = std::dynamic_pointer_cast<TextureResource>(
        manager.loadResource(textureUrl, type, Value::null(), std::move(onLoaded), {}, ResourceManager::NO_DECORATE_URLS,
                             ResourceManager::PRIORITY_NORMAL));
    if (!resource) return nullptr;
    // A picture that cannot be had shows the default texture; its failure restarts nothing.
    resource->setIgnoreErrors(true);
    // The request comes first, then the declaration, the held reference and the entry in
    // resources_. The declaration carries no callbacks, since onLoaded has already gone to the
    // manager with the request.
    resource->setDefaultTexture(std::move(defaultTexture));
    addResource(textureName, textureUrl, type, -1, Value::null(), {}, {}, ResourceManager::NO_DECORATE_URLS,
                ResourceManager::PRIORITY_NORMAL, false);
    // Records the reference this request took, so that takeHeldReferences returns it with the
    // others.
    if (const auto item = findItem(type, textureName)) holdItem(*item, textureName);
    insertResourceItem(type, textureName, resource);
    return resource->isLoaded() ? resource : nullptr;
}

// With the default extension, the name "hero" and ".json" give "images2/hero.webp" and
// "images2/hero.json"; an imageUrl "a/b.png" gives "a/b.png" and "a/b.json". An imageUrl is taken
// as it stands, without the folder.
std::pair<std::string, std::string> ResourceBundle::imageAndDescriptor(std::string_view name,
                                                                       std::optional<std::string_view> imageUrl,
                                                                       std::string_view descriptorExtension) {
    std::string image;
    if (imageUrl) {
        image = std::string(*imageUrl);
    } else {
        // Matches the folder only at the start of the name, so a name that already carries it does
        // not get it twice.
        image = name.rfind(DEFAULT_IMAGE_FOLDER, 0) == 0 ? std::string(name)
                                                         : std::string(DEFAULT_IMAGE_FOLDER) + std::string(name);
    }
    if (image.find('.') == std::string::npos) image += DEFAULT_IMAGE_EXTENSION();
    const std::size_t dot = image.rfind('.');
    return {image, image.substr(0, dot) + std::string(descriptorExtension)};
}

void ResourceBundle::addTextureAtlas(std::string_view name, std::optional<std::string_view> imageUrl, double ttl,
                                     Value properties, Callback onLoaded, Callback onFailed, bool decorate,
                                     std::string_view priority, bool deferrable) {
    const auto [image, descriptor] = imageAndDescriptor(name, imageUrl, ".json");
    // The descriptor is the item's first url and the image its second; addBitmapFont keeps the
    // same order.
    addMultiUrlResource(name, descriptor, image, ResourceTypes::textureAtlas(), ttl, std::move(properties),
                        std::move(onLoaded), std::move(onFailed), decorate, priority, deferrable);
}

void ResourceBundle::addBitmapFont(std::string_view name, std::optional<std::string_view> imageUrl,
                                   std::optional<std::string_view>, double ttl, Value properties, Callback onLoaded,
                                   Callback onFailed, bool decorate, std::string_view priority, bool deferrable) {
    const auto [image, descriptor] = imageAndDescriptor(name, imageUrl, ".fnt");
    addMultiUrlResource(name, descriptor, image, ResourceTypes::bitmapFont(), ttl, std::move(properties),
                        std::move(onLoaded), std::move(onFailed), decorate, priority, deferrable);
}

void ResourceBundle::dump() {
    for (const ResourceType* type : {&ResourceTypes::texture(), &ResourceTypes::textureAtlas()}) {
        const auto byType = resources_.find(type->fullName());
        if (byType == resources_.end()) continue;
        for (const auto& [name, resource] : byType->second) {
            // Resources stay in dumped_ until restore, so calling dump twice in a row frees each
            // one once, while textures requested in between are still picked up.
            if (!resource || std::find(dumped_.begin(), dumped_.end(), resource) != dumped_.end()) continue;
            resource->dump();
            dumped_.push_back(resource);
        }
    }
}

void ResourceBundle::restore() {
    // The list is moved out first, so a dump made while restoring starts a fresh list and does not
    // disturb this loop.
    const std::vector<std::shared_ptr<IResource>> dumped = std::move(dumped_);
    dumped_.clear();
    for (const auto& resource : dumped) resource->restore();
}

void ResourceBundle::readinessCheck() {
    // Compares with 1, not 0, because the caller dispatches right after. With two counted items,
    // the first completion finds 2 outstanding and changes nothing; the second finds 1 and sets
    // the flag just before its dispatch reaches the listeners.
    if (countDependenciesNotReady() <= 1) {
        ready_ = true;
        stopWatchdog();
    }
}

void ResourceBundle::onLoaded(const std::shared_ptr<IResource>&) {
    // Listeners may drop the last reference to the bundle during the dispatch; this one keeps it
    // alive until the method returns.
    const auto keep = shared_from_this();
    readinessCheck();
    onLoadComplete_.dispatch();
}

void ResourceBundle::onFailed(const std::shared_ptr<IResource>& resource) {
    if (!resource) return;
    const auto keep = shared_from_this();
    // The declared item of the resource's exact type and name.
    for (const auto& [typeName, byName] : items_) {
        const auto it = byName.find(resource->name());
        if (it != byName.end() && it->second->resourceType.matches(*resource)) {
            // The type passed here lives in the item that is about to be removed, so itemFailed
            // must not read it after the removal. The loop must end here too, since the removal
            // can erase the map it is walking.
            itemFailed(it->second->resourceType, resource->name());
            return;
        }
    }
    // Reached when no declared item matches: the failure is still announced, but the threshold
    // stays as it is.
    onLoadFailed_.dispatch();
    stopWatchdog();
}

void ResourceBundle::itemFailed(const ResourceType& type, std::string_view name) {
    const auto keep = shared_from_this();
    // Removed before the dispatch, so listeners see the lowered threshold and can declare the same
    // name again.
    removeResource(type, name);
    onLoadFailed_.dispatch();
    stopWatchdog();
}

// Walks resources_, not items_, so an item declared but not yet requested does not appear. A null
// entry counts as pending.
std::string ResourceBundle::traceBundleItems() const {
    std::string pending;
    for (const auto& [typeName, byName] : resources_) {
        for (const auto& [itemName, resource] : byName) {
            if (!resource || !resource->isLoaded()) pending += "\n\t" + itemName;
        }
    }
    for (const auto& dependency : dependencies_) {
        if (!dependency->isReady()) pending += "\n\t" + dependency->name();
    }
    if (pending.empty()) return {};
    std::string text = name_ + " waiting on:\n" + pending;
    if (env_.console) env_.console->logTrace(text);
    return text;
}

// Each call replaces the running timer: declarations at 0 s and 20 s give one report, at 50 s.
// Without timers in the environment there is no watchdog.
void ResourceBundle::restartWatchdog() {
    auto timers = env_.timers.lock();
    if (!timers) return;
    if (watchdog_) timers->cancel(watchdog_);
    std::weak_ptr<ResourceBundle> weak = weak_from_this();
    watchdog_ = timers->once(WATCHDOG_MS, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The timer has fired, so its id is cleared; zero means that none is running, and
        // stopWatchdog then has nothing to cancel.
        self->watchdog_ = 0;
        self->traceBundleItems();
    });
}

void ResourceBundle::stopWatchdog() {
    if (!watchdog_) return;
    if (auto timers = env_.timers.lock()) timers->cancel(watchdog_);
    watchdog_ = 0;
}

// The first request of an item creates its entry and later ones add to the count, so an item
// requested twice is returned as one reference with a count of 2.
void ResourceBundle::holdItem(const ResourceBundleItemData& item, std::string_view name) {
    HeldReference& held = heldItems_[key(item.resourceType, name)];
    held.url0 = item.url0;
    held.url1 = item.url1;
    held.type = item.resourceType;
    held.ttl = item.ttl;
    ++held.count;
}

// Undoes one holdItem and drops the entry when its count reaches zero; an item that is not held is
// ignored.
void ResourceBundle::releaseHeldItem(const ResourceBundleItemData& item, std::string_view name) {
    const auto it = heldItems_.find(key(item.resourceType, name));
    if (it == heldItems_.end()) return;
    if (--it->second.count <= 0) heldItems_.erase(it);
}

void ResourceBundle::holdDataFile(std::string url, const ResourceType& type) {
    heldDataFile_.url0 = std::move(url);
    heldDataFile_.type = type;
    heldDataFile_.dataFile = true;
    ++heldDataFile_.count;
}

void ResourceBundle::releaseHeldDataFile() {
    if (heldDataFile_.count > 0) --heldDataFile_.count;
}

// Hands over the items in key order, then the data file if it is held. Both stores are reset, so a
// second call returns nothing and no reference is given back twice.
std::vector<ResourceBundle::HeldReference> ResourceBundle::takeHeldReferences() {
    std::vector<HeldReference> held;
    for (auto& [k, reference] : heldItems_) held.push_back(std::move(reference));
    heldItems_.clear();
    if (heldDataFile_.count > 0) held.push_back(heldDataFile_);
    heldDataFile_ = HeldReference{};
    return held;
}

}  // namespace lumi
