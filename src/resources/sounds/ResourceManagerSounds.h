#pragma once

#include <memory>

#include "resources/sounds/ISoundResourceLoader.h"

namespace lumi {
class ResourceManager;
}

namespace lumi::sounds {

// The resource manager as the sound engine reaches it: sound resources and JSON data by url,
// decorated and counted. Holds the manager weakly; once it is gone every load fails at once.
class ResourceManagerSounds : public ISoundResourceLoader {
public:
    explicit ResourceManagerSounds(std::weak_ptr<ResourceManager> manager) : manager_(std::move(manager)) {}

    void loadSound(std::string_view url, SoundLoaded onLoaded, Failed onFailed) override;
    void unloadSound(std::string_view url) override;
    void loadData(std::string_view url, DataLoaded onLoaded, Failed onFailed) override;
    void unloadData(std::string_view url) override;
    std::string decorateUrl(std::string_view url) override;

private:
    std::weak_ptr<ResourceManager> manager_;
};

}  // namespace lumi::sounds
