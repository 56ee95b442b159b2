#pragma once

#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"

namespace lumi {

// Places the style as the cell's sticky wild, once per cell, at the cell's centre.
class SEStickyWildAction : public SEInstantiateStyleAction {
    LUMI_RECORD(SEStickyWildAction)
};

}  // namespace lumi
