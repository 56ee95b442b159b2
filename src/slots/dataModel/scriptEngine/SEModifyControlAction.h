#pragma once

#include <optional>
#include <string>

#include "platform/value/Object.h"
#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Sets properties of a screen control.
class SEModifyControlAction : public SEAction {
    LUMI_RECORD(SEModifyControlAction)

    std::optional<std::string> id;
    Ref<Object> properties;  // property name to value, each evaluated
};

}  // namespace lumi
