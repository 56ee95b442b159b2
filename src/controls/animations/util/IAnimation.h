#pragma once

namespace lumi {

// An animation built in code rather than from a screen's "Animation" resource (card deals and
// flips, colour blends), driven by its owner through these five steps.
class IAnimation {
public:
    virtual ~IAnimation() = default;

    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void restart(bool includeDelay = false, bool suppressEvents = true) = 0;
    virtual void complete(bool suppressEvents = true) = 0;
    virtual void kill() = 0;
};

}  // namespace lumi
