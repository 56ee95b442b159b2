#include "slotscreen/mediator/slots/SlotsTemplatePaytablePageMediator.h"

#include <string>

#include "platform/inject/Injector.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slotscreen/view/slots/SlotsTemplatePaytablePageView.h"

namespace lumi {

void SlotsTemplatePaytablePageMediator::inject(Injector& in) {
    LayoutSubViewMediator::inject(in);
    std::shared_ptr<SlotsTemplatePaytablePageView> page;
    if (in.fill(page)) page_ = page;
}

std::shared_ptr<LayoutSubView> SlotsTemplatePaytablePageMediator::getView() { return page_.lock(); }

void SlotsTemplatePaytablePageMediator::show(const std::string& name, double value) {
    if (auto odometer = std::dynamic_pointer_cast<IOdometer>(getControl(name, true))) odometer->force(value);
}

void SlotsTemplatePaytablePageMediator::onLoad() {
    auto page = page_.lock();
    auto spec = page ? page->spec() : nullptr;
    if (!spec || !spec->hasProgressives) return;
    show("UnlockBet", spec->minProgressiveBet);
    for (std::size_t i = 0; i < spec->progressives.size(); ++i) {
        const auto& tier = spec->progressives[i];
        if (!tier) continue;
        const std::string prefix = "Tier_" + std::to_string(i);
        show(prefix + "_Max", tier->max);
        show(prefix + "_Seed", tier->seed);
    }
}

}  // namespace lumi
