#include "slotscreen/view/slots/SlotsSubViewStandIn.h"

namespace lumi {

SlotsSubViewStandIn::SlotsSubViewStandIn(std::string className, std::string screenName, std::string layout)
    : className_(std::move(className)) {
    setName(std::move(screenName));
    setLayoutName(std::move(layout));
    _showActivity = false;
}

void SlotsSubViewStandIn::setSlotsControls(SlotsTemplateControlsView* controls) {
    slotsControls_ = controls;
    calls_.emplace_back("setSlotsControls");
}

}  // namespace lumi
