#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/SoundTransform.h"
#include "resources/resources/resourceTypes/DataBundleResource.h"

namespace lumi {

class Sound;
class SoundChannel;

// A data bundle whose entries are MP3 sounds by url, each decoded on its first play; the entry
// then leaves the bundle and only the decoded sound is held, until disposal.
class SoundBundleResource : public DataBundleResource {
public:
    using DataBundleResource::DataBundleResource;

    // The bundle holds an entry for the url, or its sound was decoded already.
    bool hasEntry(std::string_view url) const;
    // Plays the url's sound; none when there is neither an entry nor a decoded sound, or the
    // entry holds no sound.
    std::shared_ptr<SoundChannel> playSound(std::string_view url, double startTimeMs = 0, int loops = 0,
                                            SoundTransform transform = {});

    void dispose() override;
    std::string typeName() const override { return "SoundBundleResource"; }

private:
    std::map<std::string, std::shared_ptr<Sound>, std::less<>> sounds_;
};

}  // namespace lumi
