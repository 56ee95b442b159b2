/*
 * Finds the pop-up's background and label on arrival on the stage; BlackjackHand then sets the
 * words and the tint, and checks both parts for null because a layout may lack them.
 */
#include "tables/layout/extensions/BlackjackResultPopup.h"

#include "controls/layout/extensions/Label.h"
#include "platform/event/Event.h"
#include "tables/layout/extensions/TablePartLookup.h"

namespace lumi {

BlackjackResultPopup::BlackjackResultPopup() {
    added_ = addEventListener<Event>(Event::ADDED_TO_STAGE, [this](Event& e) {
        if (e.target() != this) return;
        resolveParts();
    });
}

BlackjackResultPopup::~BlackjackResultPopup() = default;

void BlackjackResultPopup::resolveParts() {
    background_ = tableParts::child<DisplayObject>(this, "Background");
    label_ = tableParts::child<Label>(this, "Text");
}

}  // namespace lumi
