#pragma once

#include <cstdint>
#include <memory>

#include "controls/animations/util/BaseAnimation.h"

namespace lumi {

class FunctionValue;
class ReflectRegistry;
class Timeline;

// Blends the "color" property of an object (a text's font styles, say) from its colour at the
// start to a target colour over the duration, channel by channel. It starts as soon as it is
// made, on the game's tween clock.
//
// Settings: "colorable" (an object of a registered class, whose "color" is read and written
// through the registry's property tables, or a plain data object with a "color" member),
// "color" (the target, 0xRRGGBB), "duration" (seconds) and "onComplete" (a FunctionValue)
// with "onCompleteParams" (a list), called when the blend ends. An object without "color"
// starts from 0 and is never written.
//
// The blend belongs to its timeline: an animation let go before the end still runs to it.
class ColorAnimation : public BaseAnimation {
    LUMI_RECORD(ColorAnimation)
public:
    // Without a registry, the screens' (ScreenServices).
    explicit ColorAnimation(const Value& settings, std::shared_ptr<BaseProcessManager> processManager = nullptr,
                            std::shared_ptr<const ReflectRegistry> registry = nullptr);
    ~ColorAnimation() override;

    Value colorable;
    uint32_t color = 0;
    std::shared_ptr<FunctionValue> onComplete;
    Value onCompleteParams;

    uint32_t startColor() const;
    double ratio() const;
    // Blends at the ratio and writes the colour; a ratio outside [0, 1] gives channels beyond
    // the two colours, each held within 0..255.
    void setRatio(double ratio);
    // The blend a ratio gives: (target - start) x ratio + start per channel, truncated.
    static uint32_t blend(uint32_t from, uint32_t to, double ratio);

    const std::shared_ptr<Timeline>& timeline() const { return timeline_; }

    void play() override;
    // Holds the blend where it is.
    void stop() override;
    // Jumps to the target colour (the completion callback only when events are not
    // suppressed) and kills the timeline.
    void complete(bool suppressEvents = true) override;
    // Leaves the colour where it is.
    void kill() override;

private:
    class Blend;

    std::shared_ptr<Blend> blend_;
    std::shared_ptr<Timeline> timeline_;
};

}  // namespace lumi
