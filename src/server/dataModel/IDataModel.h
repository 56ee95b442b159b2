#pragma once

#include "core/record/ClassInfo.h"

namespace lumi {

// Marks the records that a data parser hands on (a login record, a player identity).
class IDataModel {
public:
    virtual ~IDataModel() = default;
    static const ClassInfo& classInfo();
};

}  // namespace lumi
