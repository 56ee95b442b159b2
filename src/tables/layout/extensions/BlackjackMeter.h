#pragma once

#include <cstdint>
#include <memory>

#include "controls/layout/extensions/LayoutGroup.h"
#include "platform/event/Connection.h"

namespace lumi {

class DisplayObject;
class DisplayObjectContainer;
class Odometer;

// The value meter of a blackjack hand, a layout element: "MeterGroup" (what pops) holding
// "MeterOdometer" (the hand's value) and "Highlight" (tinted with the result colour). Its
// parts are found by name at every addition to the stage, which also tints the highlight
// with the resting colour.
class BlackjackMeter : public LayoutGroup {
public:
    static constexpr uint32_t HIGHLIGHT = 0xFF3366;

    BlackjackMeter();
    ~BlackjackMeter() override;

    void resolveParts();
    const std::shared_ptr<DisplayObjectContainer>& group() const { return group_; }
    const std::shared_ptr<Odometer>& odometer() const { return odometer_; }
    const std::shared_ptr<DisplayObject>& highlight() const { return highlight_; }

private:
    std::shared_ptr<DisplayObjectContainer> group_;
    std::shared_ptr<Odometer> odometer_;
    std::shared_ptr<DisplayObject> highlight_;
    Connection added_;
};

}  // namespace lumi
