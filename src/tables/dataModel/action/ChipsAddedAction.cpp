/*
 * Describes a chip credit and writes its short log text, which has neither a dollar sign nor a
 * seat, as the record extends ActionData directly.
 */
#include "tables/dataModel/action/ChipsAddedAction.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& ChipsAddedAction::classInfo() {
    using A = ChipsAddedAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.ChipsAddedAction")
                                      .extends<ActionData>()
                                      .field("userId", &A::userId)
                                      .field("amount", &A::amount)
                                      .field("total", &A::total)
                                      .field("source", &A::source)
                                      .field("description", &A::description)
                                      .build();
    return info;
}

// Amount 250 with description "bonus" gives "250 bonus"; without a description the blank after the
// amount remains. The total and source are not logged.
std::string ChipsAddedAction::params() const { return Coercion::numberToText(amount) + " " + description.value_or(""); }

}  // namespace lumi
