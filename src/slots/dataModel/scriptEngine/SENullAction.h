#pragma once

#include "slots/dataModel/scriptEngine/SEAction.h"

namespace lumi {

// Does nothing; it holds a place in a sequence, where its delay still counts.
class SENullAction : public SEAction {
    LUMI_RECORD(SENullAction)
};

}  // namespace lumi
