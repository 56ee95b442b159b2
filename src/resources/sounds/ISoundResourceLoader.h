#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {
class SoundResource;
}

namespace lumi::sounds {

// What the sound engine needs of the resource manager: sound resources and JSON data by url,
// counted, and the address a stream plays. Every load takes one reference, which the matching
// unload gives back, whether the load has answered, failed or is still on its way; answers may
// come inside the call or on a later frame.
class ISoundResourceLoader {
public:
    using SoundLoaded = std::function<void(const std::shared_ptr<SoundResource>&)>;
    using DataLoaded = std::function<void(const Value&)>;
    using Failed = std::function<void()>;

    virtual ~ISoundResourceLoader() = default;

    virtual void loadSound(std::string_view url, SoundLoaded onLoaded, Failed onFailed) = 0;
    virtual void unloadSound(std::string_view url) = 0;
    virtual void loadData(std::string_view url, DataLoaded onLoaded, Failed onFailed) = 0;
    virtual void unloadData(std::string_view url) = 0;
    // The device's copy when the bundle cache holds one, else the asset server's address.
    virtual std::string decorateUrl(std::string_view url) = 0;
};

}  // namespace lumi::sounds
