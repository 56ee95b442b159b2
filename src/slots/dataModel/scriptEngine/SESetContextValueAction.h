#pragma once

#include "platform/value/Object.h"
#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Sets named values of the screen.
class SESetContextValueAction : public SEAction {
    LUMI_RECORD(SESetContextValueAction)

    Ref<Object> context;  // name to value, set as given
};

}  // namespace lumi
