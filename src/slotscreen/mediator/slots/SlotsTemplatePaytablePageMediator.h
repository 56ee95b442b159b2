#pragma once

#include <memory>

#include "screen/mediator/LayoutSubViewMediator.h"

namespace lumi {

class SlotsTemplatePaytablePageView;

// Fills the progressive figures of a progressive machine's help pages once the strip is built:
// "UnlockBet" the smallest qualifying line bet, and "Tier_<i>_Max" and "Tier_<i>_Seed" for each
// tier of the spec, shown at once on the screen's odometers or the controls' odometer labels.
// Figures the pages lack are skipped; a machine without progressives touches none.
class SlotsTemplatePaytablePageMediator : public LayoutSubViewMediator {
public:
    void inject(Injector& in) override;

protected:
    std::shared_ptr<LayoutSubView> getView() override;
    void onLoad() override;

private:
    void show(const std::string& name, double value);

    std::weak_ptr<SlotsTemplatePaytablePageView> page_;
};

}  // namespace lumi
