/*
 * Lends the lobby music a bundle that the resource manager already has registered, counting one
 * reference from acquire to release; held_ remembers the bundle so that the same one is given
 * back.
 */
#include "resources/sounds/ResourceBundleLobbyMusicSource.h"

#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/sounds/ResourceBundleSounds.h"

namespace lumi::sounds {

std::shared_ptr<ISoundItemSource> ResourceBundleLobbyMusicSource::acquire(Value& document) {
    document = Value::null();
    const auto manager = manager_.lock();
    // A repeated acquire counts no second reference and leaves the document null; it only wraps
    // the held bundle again.
    if (!manager || held_) return held_ ? std::make_shared<ResourceBundleSounds>(held_) : nullptr;
    auto bundle = manager->findResourceBundle(bundleName_);
    if (!bundle) return nullptr;
    bundle->incrementReferenceCount();
    held_ = bundle;
    if (auto sounds = bundle->getJSON("Sounds")) {
        if (const Ref<Object> object = sounds->data().asObject()) document = object->get("sound");
    }
    return std::make_shared<ResourceBundleSounds>(std::move(bundle));
}

void ResourceBundleLobbyMusicSource::release() {
    auto bundle = std::move(held_);
    held_.reset();
    // A release with no bundle held changes nothing, so calling it twice gives back one reference.
    if (!bundle) return;
    if (auto manager = manager_.lock()) manager->unloadResourceBundle(bundle);
}

}  // namespace lumi::sounds
