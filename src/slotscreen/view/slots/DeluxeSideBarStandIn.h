#pragma once

#include "slotscreen/view/slots/SlotsSubViewStandIn.h"

namespace lumi {

class Injector;

// Stands for the in-game side bar ("DeluxeSideBarView") where the lobby library is not linked:
// the stand-in of the control bar's sub-screens, whose least layout "SideBar_layout" holds the
// container "IronSource", into which it puts the rewarded-video panel of the placement
// "SlotSideBar", made by name; without the panel's library the container stays empty and the
// console says so.
class DeluxeSideBarStandIn : public SlotsSubViewStandIn {
public:
    static constexpr const char* CLASS_NAME = "DeluxeSideBarView";
    static constexpr const char* AD_PANEL_CLASS = "IronSourceAdView";
    static constexpr const char* AD_PANEL_HOST = "IronSource";
    static constexpr const char* AD_PLACEMENT = "SlotSideBar";

    DeluxeSideBarStandIn();

    void inject(Injector& in) override;
    const std::shared_ptr<BaseLayoutView>& adPanel() const { return adPanel_; }

private:
    std::shared_ptr<BaseLayoutView> adPanel_;
    bool subViewsMade_ = false;
};

}  // namespace lumi
