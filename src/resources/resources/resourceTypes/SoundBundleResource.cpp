/*
 * Serves sounds by url from two places: sounds_ holds those already decoded, the inherited bundle
 * those not yet played. playSound moves an entry from the second to the first, which is why
 * hasEntry looks in both.
 */
#include "resources/resources/resourceTypes/SoundBundleResource.h"

#include "platform/audio/Sound.h"
#include "platform/audio/SoundChannel.h"
#include "resources/resources/resourceTypes/SoundResource.h"
#include "resources/util/DataBundle.h"

namespace lumi {

bool SoundBundleResource::hasEntry(std::string_view url) const {
    if (sounds_.find(url) != sounds_.end()) return true;
    return dataBundle() && dataBundle()->hasEntry(url);
}

std::shared_ptr<SoundChannel> SoundBundleResource::playSound(std::string_view url, double startTimeMs, int loops,
                                                             SoundTransform transform) {
    auto found = sounds_.find(url);
    if (found == sounds_.end()) {
        const auto bytes = ResourceContent::bytes(getDataBundleEntry(url));
        if (!bytes) return nullptr;
        std::shared_ptr<Sound> sound = SoundResource::decodeMp3(services().mixer, *bytes);
        // A null sound is stored too, so an entry that does not decode is tried once and later
        // calls return null straight from the map.
        found = sounds_.emplace(std::string(url), std::move(sound)).first;
        dataBundle()->removeEntry(url);
    }
    return found->second ? found->second->play(startTimeMs, loops, transform) : nullptr;
}

void SoundBundleResource::dispose() {
    DataBundleResource::dispose();
    sounds_.clear();
}

}  // namespace lumi
