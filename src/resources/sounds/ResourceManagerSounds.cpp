/*
 * Turns the sound engine's requests by url into resource manager calls typed as sound or JSON, and
 * narrows the generic resource that answers to what the engine expects. Each call locks the weak
 * manager anew: without it loads fail inside the call, unloads do nothing and addresses stay as
 * given.
 */
#include "resources/sounds/ResourceManagerSounds.h"

#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/SoundResource.h"

namespace lumi::sounds {

void ResourceManagerSounds::loadSound(std::string_view url, SoundLoaded onLoaded, Failed onFailed) {
    const std::shared_ptr<ResourceManager> manager = manager_.lock();
    std::shared_ptr<IResource> requested;
    if (manager) {
        requested = manager->loadResource(
            url, ResourceTypes::sound(), Value::null(),
            [onLoaded](const std::shared_ptr<IResource>& resource) {
                // A resource of another type fails the cast, so onLoaded then receives a null
                // pointer.
                if (onLoaded) onLoaded(std::dynamic_pointer_cast<SoundResource>(resource));
            },
            [onFailed](const std::shared_ptr<IResource>&) {
                if (onFailed) onFailed();
            });
    }
    // Nothing was requested when the manager is gone or gave no resource, so the failure is told
    // here, before loadSound returns.
    if (!requested && onFailed) onFailed();
}

void ResourceManagerSounds::unloadSound(std::string_view url) {
    // The type must be the one loadSound asked for, as the manager is given url and type together.
    if (auto manager = manager_.lock()) manager->unloadResource(url, ResourceTypes::sound());
}

void ResourceManagerSounds::loadData(std::string_view url, DataLoaded onLoaded, Failed onFailed) {
    const std::shared_ptr<ResourceManager> manager = manager_.lock();
    std::shared_ptr<IResource> requested;
    if (manager) {
        requested = manager->loadResource(
            url, ResourceTypes::json(), Value::null(),
            [onLoaded](const std::shared_ptr<IResource>& resource) {
                auto json = std::dynamic_pointer_cast<JSONResource>(resource);
                // An answer that is not JSON still counts as loaded, with a null value.
                if (onLoaded) onLoaded(json ? json->data() : Value::null());
            },
            [onFailed](const std::shared_ptr<IResource>&) {
                if (onFailed) onFailed();
            });
    }
    if (!requested && onFailed) onFailed();
}

void ResourceManagerSounds::unloadData(std::string_view url) {
    if (auto manager = manager_.lock()) manager->unloadResource(url, ResourceTypes::json());
}

std::string ResourceManagerSounds::decorateUrl(std::string_view url) {
    auto manager = manager_.lock();
    return manager ? manager->decorateUrl(url) : std::string(url);
}

}  // namespace lumi::sounds
