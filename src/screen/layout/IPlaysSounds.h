#pragma once

#include <memory>

namespace lumi {

class MiniSoundManager;

// A layout element that plays sounds through its screen's sound manager, which the layout
// builder hands it as it builds the element. A button given one plays its click sound on each
// press; given none it plays nothing.
class IPlaysSounds {
public:
    virtual ~IPlaysSounds() = default;
    virtual std::shared_ptr<MiniSoundManager> soundManager() const = 0;
    virtual void setSoundManager(std::shared_ptr<MiniSoundManager> manager) = 0;
};

}  // namespace lumi
