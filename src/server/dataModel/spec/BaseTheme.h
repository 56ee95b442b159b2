#pragma once

#include <string>

#include "platform/value/Value.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// A theme of the lobby and its machines.
class BaseTheme : public BaseSpec {
    LUMI_RECORD(BaseTheme)

    std::string codeName;
    // A translatable text, kept as the data gives it until the translations read it.
    Value description;
    bool isLockable = false;
};

}  // namespace lumi
