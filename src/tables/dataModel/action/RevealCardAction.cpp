/*
 * Describes a revealed card with its own seat and hand fields, and writes its log text without
 * HandAction's help.
 */
#include "tables/dataModel/action/RevealCardAction.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& RevealCardAction::classInfo() {
    using A = RevealCardAction;
    // Seat and hand are public members here, so they are bound as fields and not through
    // accessors.
    static const ClassInfo info = RecordClass<A>("dataModel.action.RevealCardAction")
                                      .extends<ActionData>()
                                      .field("handValues", &A::handValues)
                                      .field("cardNumber", &A::cardNumber)
                                      .field("card", &A::card)
                                      .field("seat", &A::seat)
                                      .field("hand", &A::hand)
                                      .build();
    return info;
}

// With no button list, a single blank separates "0.0" from the card; it stays when the card is
// absent.
std::string RevealCardAction::params() const { return std::to_string(seat) + "." + std::to_string(hand) + " " + card.value_or(""); }

}  // namespace lumi
