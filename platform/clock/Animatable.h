#pragma once

namespace lumi {

// Something a frame clock advances: told the seconds of clock time since its last advance.
class Animatable {
public:
    virtual ~Animatable() = default;
    virtual void advanceTime(double seconds) = 0;
};

}  // namespace lumi
