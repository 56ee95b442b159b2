#pragma once

#include <memory>
#include <string>

#include "resources/sounds/ILobbyMusicSource.h"

namespace lumi {
class ResourceBundle;
class ResourceManager;
}  // namespace lumi

namespace lumi::sounds {

// The lobby music's bundle as the resource manager holds it: the registered bundle of the
// name, one reference more while the lobby music lives, its JSON item "Sounds".
class ResourceBundleLobbyMusicSource : public ILobbyMusicSource {
public:
    ResourceBundleLobbyMusicSource(std::weak_ptr<ResourceManager> manager, std::string bundleName = "Music")
        : manager_(std::move(manager)), bundleName_(std::move(bundleName)) {}

    std::shared_ptr<ISoundItemSource> acquire(Value& document) override;
    void release() override;

private:
    std::weak_ptr<ResourceManager> manager_;
    std::string bundleName_;
    std::shared_ptr<ResourceBundle> held_;
};

}  // namespace lumi::sounds
