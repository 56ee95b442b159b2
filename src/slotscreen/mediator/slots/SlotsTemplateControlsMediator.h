#pragma once

#include <memory>

#include "controls/mediator/ControlsMediator.h"

namespace lumi {

class SlotsTemplateControlsView;

// The slot control bar's controller, on the HUD bar's: besides the base's chips, level,
// experience and buttons, it turns the bar's spin, skip and bet buttons into the bar's signals
// and steps the line bet one valid bet down or up while the bar lets the bet change, reading
// every valid bet through the bar's range-checked accessor.
class SlotsTemplateControlsMediator : public ControlsMediator {
public:
    // One step down (-1) or up (+1) the valid line bets; nothing past either end or while the
    // bar does not let the bet change. The new line bet goes out on betAmountSetSignal.
    void stepBet(int step);

protected:
    std::shared_ptr<BaseLayoutView> getView() override;
    void layoutComplete() override;

    std::shared_ptr<SlotsTemplateControlsView> slotsControlsView() const;
};

}  // namespace lumi
