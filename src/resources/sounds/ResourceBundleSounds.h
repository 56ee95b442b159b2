#pragma once

#include <memory>

#include "resources/sounds/ISoundItemSource.h"

namespace lumi {
class ResourceBundle;
}

namespace lumi::sounds {

// A screen's resource bundle as the sound engine searches it: its sound items by name.
class ResourceBundleSounds : public ISoundItemSource {
public:
    explicit ResourceBundleSounds(std::shared_ptr<ResourceBundle> bundle) : bundle_(std::move(bundle)) {}

    std::shared_ptr<SoundResource> soundItem(std::string_view name) const override;
    void addSoundItem(std::string_view name, std::string_view url, std::string_view priority) override;

private:
    std::shared_ptr<ResourceBundle> bundle_;
};

}  // namespace lumi::sounds
