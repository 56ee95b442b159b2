/*
 * Describes the betting player's record for mapping by field name. Both balances start as NaN, so
 * one that was never filled differs from a real zero; test them with isnan, since NaN equals
 * nothing.
 */
#include "server/model/BetablePlayerModel.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BetablePlayerModel::classInfo() {
    // Built on the first call and shared by later ones.
    static const ClassInfo info = RecordClass<BetablePlayerModel>("model.BetablePlayerModel")
                                      .field("id", &BetablePlayerModel::id)
                                      .field("firstName", &BetablePlayerModel::firstName)
                                      .field("lastName", &BetablePlayerModel::lastName)
                                      .field("realBalance", &BetablePlayerModel::realBalance)
                                      .field("sandboxBalance", &BetablePlayerModel::sandboxBalance)
                                      .build();
    return info;
}

}  // namespace lumi
