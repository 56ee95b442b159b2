#pragma once

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Removes every placed style.
class SEClearInstantiatedStyles : public SEAction {
    LUMI_RECORD(SEClearInstantiatedStyles)
};

}  // namespace lumi
