/*
 * Registers the theme's code name, description and lockable flag on top of the id and minimum
 * client version from BaseSpec. The class description is built once and shared by later calls.
 */
#include "server/dataModel/spec/BaseTheme.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& BaseTheme::classInfo() {
    static const ClassInfo info = RecordClass<BaseTheme>("dataModel.spec.BaseTheme")
                                      .extends<BaseSpec>()
                                      .field("codeName", &BaseTheme::codeName)
                                      .field("description", &BaseTheme::description)
                                      .field("isLockable", &BaseTheme::isLockable)
                                      .build();
    return info;
}

}  // namespace lumi
