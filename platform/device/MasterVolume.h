#pragma once

#include <functional>

namespace lumi {

// The master volume of the mixer, from 0 (silent) to 1. The sound layer listens for changes.
class MasterVolume {
public:
    double volume() const { return volume_; }
    // Clamped to [0, 1]; a value that is not a number is refused with std::invalid_argument.
    void setVolume(double volume);
    void setOnChange(std::function<void(double)> onChange) { onChange_ = std::move(onChange); }

private:
    double volume_ = 1.0;
    std::function<void(double)> onChange_;
};

}  // namespace lumi
