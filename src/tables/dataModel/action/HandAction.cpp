/*
 * Describes the common hand event and writes the "seat.hand buttons" text that derived actions
 * extend with amounts or a card.
 */
#include "tables/dataModel/action/HandAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& HandAction::classInfo() {
    using A = HandAction;
    // Seat and hand go through accessors because their members are private.
    static const ClassInfo info = RecordClass<A>("dataModel.action.HandAction")
                                      .extends<ActionData>()
                                      .implements(ButtonEnabler::classInfo())
                                      .accessor("seat", &A::seat, &A::setSeat)
                                      .accessor("hand", &A::hand, &A::setHand)
                                      .field("enabledButtons", &A::enabledButtons)
                                      .build();
    return info;
}

std::string HandAction::params() const {
    // The blank is added even when no buttons follow, so seat 2, hand 1 alone gives "2.1 ".
    std::string text = std::to_string(seat_) + "." + std::to_string(hand_) + " ";
    // The getter turns an absent list into an empty one, so the loop needs no check.
    const auto buttons = getEnabledButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i) text += (i ? "," : "") + buttons[i];
    return text;
}

}  // namespace lumi
