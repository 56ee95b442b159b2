#pragma once

#include "slotscreen/view/slots/SlotsSubViewStandIn.h"

namespace lumi {

class Injector;

// Stands for the side bar of the game screens until its library comes: the stand-in of the
// control bar's sub-screens, whose least layout "SideBar_layout" holds the container
// "IronSource", into which it puts the rewarded-video panel of the placement "SlotSideBar".
// The panel's library comes later and makes it by name; without it the container stays
// empty and the console says so.
class DeluxeSideBarView : public SlotsSubViewStandIn {
public:
    static constexpr const char* CLASS_NAME = "DeluxeSideBarView";
    static constexpr const char* AD_PANEL_CLASS = "IronSourceAdView";
    static constexpr const char* AD_PANEL_HOST = "IronSource";
    static constexpr const char* AD_PLACEMENT = "SlotSideBar";

    DeluxeSideBarView();

    void inject(Injector& in) override;
    const std::shared_ptr<BaseLayoutView>& adPanel() const { return adPanel_; }

private:
    std::shared_ptr<BaseLayoutView> adPanel_;
    bool subViewsMade_ = false;
};

}  // namespace lumi
