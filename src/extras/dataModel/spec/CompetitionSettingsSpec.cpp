/*
 * Describes the competition settings record to the record system: the name it is mapped by, its
 * base record, and the text name of each field paired with the member it fills. The description is
 * built on the first call and shared by later ones.
 */
#include "extras/dataModel/spec/CompetitionSettingsSpec.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& CompetitionSettingsSpec::classInfo() {
    static const ClassInfo info = RecordClass<CompetitionSettingsSpec>("dataModel.spec.CompetitionSettingsSpec")
                                      .extends<BaseSpec>()
                                      .field("activeSpecId", &CompetitionSettingsSpec::activeSpecId)
                                      .field("deadGameTimeout", &CompetitionSettingsSpec::deadGameTimeout)
                                      .field("specIds", &CompetitionSettingsSpec::specIds)
                                      .build();
    return info;
}

}  // namespace lumi
