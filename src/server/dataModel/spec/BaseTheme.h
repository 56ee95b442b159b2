#pragma once

#include <memory>
#include <string>

#include "core/util/i18n/Translation.h"
#include "server/dataModel/spec/BaseSpec.h"

namespace lumi {

// A theme of the lobby and its machines.
class BaseTheme : public BaseSpec {
    LUMI_RECORD(BaseTheme)

    std::string codeName;
    std::shared_ptr<Translation> description;
    bool isLockable = false;
};

}  // namespace lumi
