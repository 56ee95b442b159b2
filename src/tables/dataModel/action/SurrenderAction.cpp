/*
 * Registers the surrender record on top of ChipsAction and adds the surrendered amount to the
 * inherited text.
 */
#include "tables/dataModel/action/SurrenderAction.h"

#include "core/record/RecordClass.h"
#include "tables/dataModel/action/ActionText.h"

namespace lumi {

const ClassInfo& SurrenderAction::classInfo() {
    using A = SurrenderAction;
    static const ClassInfo info = RecordClass<A>("dataModel.action.SurrenderAction")
                                      .extends<ChipsAction>()
                                      .field("amount", &A::amount)
                                      .field("onStrategy", &A::onStrategy)
                                      .build();
    return info;
}

// The base text comes first and the formatted amount follows directly, as this line puts no
// separator between them.
std::string SurrenderAction::params() const { return ChipsAction::params() + ActionText::money(amount); }

}  // namespace lumi
