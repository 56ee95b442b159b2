/*
 * Passes name lookups and new sound declarations on to one resource bundle; without a bundle a
 * lookup gives none and a declaration is dropped.
 */
#include "resources/sounds/ResourceBundleSounds.h"

#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/SoundResource.h"

namespace lumi::sounds {

std::shared_ptr<SoundResource> ResourceBundleSounds::soundItem(std::string_view name) const {
    return bundle_ ? bundle_->getSound(name) : nullptr;
}

void ResourceBundleSounds::addSoundItem(std::string_view name, std::string_view url, std::string_view priority) {
    if (bundle_) bundle_->addResource(name, url, ResourceTypes::sound(), -1, Value::null(), {}, {}, true, priority);
}

}  // namespace lumi::sounds
