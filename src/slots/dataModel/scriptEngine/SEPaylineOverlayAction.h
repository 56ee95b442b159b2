#pragma once

#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"

namespace lumi {

// Places the style as the cell's payline overlay, once per cell, at the cell's centre.
class SEPaylineOverlayAction : public SEInstantiateStyleAction {
    LUMI_RECORD(SEPaylineOverlayAction)
};

}  // namespace lumi
