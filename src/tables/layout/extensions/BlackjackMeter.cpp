/*
 * Finds the meter's parts on arrival on the stage and gives the highlight its resting colour;
 * BlackjackHand does the rest through the accessors.
 */
#include "tables/layout/extensions/BlackjackMeter.h"

#include "controls/layout/extensions/Odometer.h"
#include "platform/event/Event.h"
#include "tables/layout/extensions/TablePartLookup.h"

namespace lumi {

BlackjackMeter::BlackjackMeter() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        resolveParts();
        tableParts::tint(highlight_, HIGHLIGHT);
    });
}

BlackjackMeter::~BlackjackMeter() = default;

void BlackjackMeter::resolveParts() {
    group_ = tableParts::child<DisplayObjectContainer>(this, "MeterGroup");
    // Without a "MeterGroup" these two are null as well, so users of the accessors must check
    // them.
    odometer_ = tableParts::child<Odometer>(group_.get(), "MeterOdometer");
    highlight_ = tableParts::child<DisplayObject>(group_.get(), "Highlight");
}

}  // namespace lumi
