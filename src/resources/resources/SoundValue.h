#pragma once

#include <memory>
#include <utility>

#include "platform/value/HostObject.h"

namespace lumi {

class Sound;

// A playable sound (what a sound loader delivers) carried as a content value of a resource.
class SoundValue : public HostObject {
public:
    explicit SoundValue(std::shared_ptr<Sound> sound) : sound_(std::move(sound)) {}

    const std::shared_ptr<Sound>& sound() const { return sound_; }
    std::string describe() const override { return "[sound]"; }

private:
    std::shared_ptr<Sound> sound_;
};

}  // namespace lumi
