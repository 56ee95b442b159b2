/*
 * Describes one grant of a reward's list and adds up the chips in such a list. The sum depends on
 * _type, so that field must be mapped for a grant to count.
 */
#include "server/dataModel/GrantableGeneric.h"

#include "core/record/RecordClass.h"

namespace lumi {

// Chips grants of 500 and 250 beside an XP grant give 750; null entries and grants without a _type
// are skipped, and an empty list gives 0.
double GrantableGeneric::chipsOf(const std::vector<std::shared_ptr<GrantableGeneric>>& grants) {
    // A double, so that many int32_t amounts can add up past the 32-bit range without overflow.
    double chips = 0;
    for (const auto& grant : grants)
        if (grant && grant->_type && *grant->_type == CHIPS_CLASS) chips += grant->amount;
    return chips;
}

const ClassInfo& GrantableGeneric::classInfo() {
    // grantType is computed from _type, so it has no member to write to.
    static const ClassInfo info = RecordClass<GrantableGeneric>("dataModel.GrantableGeneric")
                                      .field("_t", &GrantableGeneric::_t)
                                      .field("specId", &GrantableGeneric::specId)
                                      .field("quantity", &GrantableGeneric::quantity)
                                      .field("_type", &GrantableGeneric::_type)
                                      .field("amount", &GrantableGeneric::amount)
                                      .field("spins", &GrantableGeneric::spins)
                                      .field("xp", &GrantableGeneric::xp)
                                      .readOnly("grantType", &GrantableGeneric::grantType)
                                      .build();
    return info;
}

}  // namespace lumi
