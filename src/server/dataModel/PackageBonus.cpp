/*
 * Describes a package bonus as a record and offers create() as a shortcut that fills the four
 * registered members in one call.
 */
#include "server/dataModel/PackageBonus.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& PackageBonus::classInfo() {
    static const ClassInfo info = RecordClass<PackageBonus>("dataModel.PackageBonus")
                                      .field("packageSpecId", &PackageBonus::packageSpecId)
                                      .field("bonusMultiplier", &PackageBonus::bonusMultiplier)
                                      .field("expiration", &PackageBonus::expiration)
                                      .field("source", &PackageBonus::source)
                                      .build();
    return info;
}

// Stores the arguments as given: a missing expiration stays missing, and any text is accepted as
// the source. That text is copied into the bonus, so the caller's buffer need not outlive the
// call.
std::shared_ptr<PackageBonus> PackageBonus::create(int32_t specId, double multiplier, std::optional<Date> expiration,
                                                   std::string_view source) {
    auto bonus = std::make_shared<PackageBonus>();
    bonus->packageSpecId = specId;
    bonus->bonusMultiplier = multiplier;
    bonus->expiration = expiration;
    bonus->source = std::string(source);
    return bonus;
}

}  // namespace lumi
