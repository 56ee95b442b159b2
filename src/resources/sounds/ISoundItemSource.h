#pragma once

#include <memory>
#include <string_view>

namespace lumi {
class SoundResource;
}

namespace lumi::sounds {

// A screen's resource bundle as the sound engine sees it: its sound items by name.
class ISoundItemSource {
public:
    static constexpr std::string_view PRIORITY_LOW = "priority_low";

    virtual ~ISoundItemSource() = default;

    // The sound item of that name, loaded or not; none when the bundle has none.
    virtual std::shared_ptr<SoundResource> soundItem(std::string_view name) const = 0;
    // Declares a sound item of that name and url, requested at the given priority.
    virtual void addSoundItem(std::string_view name, std::string_view url, std::string_view priority) = 0;
};

}  // namespace lumi::sounds
