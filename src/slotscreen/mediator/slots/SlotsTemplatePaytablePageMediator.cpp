/*
 * Writes a machine's progressive figures into the controls of its paytable pages. Injection
 * supplies the page, and loading reads the spec through it and passes each control name and value
 * to one helper, which picks the odometer type.
 */
#include "slotscreen/mediator/slots/SlotsTemplatePaytablePageMediator.h"

#include <string>

#include "controls/ui/controls/OdometerLabel.h"
#include "platform/inject/Injector.h"
#include "screen/util/IOdometer.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slotscreen/view/slots/SlotsTemplatePaytablePageView.h"

namespace lumi {

void SlotsTemplatePaytablePageMediator::inject(Injector& in) {
    LayoutSubViewMediator::inject(in);
    std::shared_ptr<SlotsTemplatePaytablePageView> page;
    // Kept weakly, so the mediator does not prolong the page's life; each use locks it again.
    if (in.fill(page)) page_ = page;
}

std::shared_ptr<LayoutSubView> SlotsTemplatePaytablePageMediator::getView() { return page_.lock(); }

void SlotsTemplatePaytablePageMediator::show(const std::string& name, double value) {
    auto control = getControl(name, true);
    // Shown at once through the figure's own format, whichever odometer the theme uses.
    if (auto odometer = std::dynamic_pointer_cast<IOdometer>(control)) {
        odometer->force(value);
    } else if (auto label = std::dynamic_pointer_cast<OdometerLabel>(control)) {
        label->forceValue(value);
    }
}

void SlotsTemplatePaytablePageMediator::onLoad() {
    auto page = page_.lock();
    auto spec = page ? page->spec() : nullptr;
    if (!spec || !spec->hasProgressives) return;
    show("UnlockBet", spec->minProgressiveBet);
    for (std::size_t i = 0; i < spec->progressives.size(); ++i) {
        // The number in the name is the tier's position in the spec. An empty entry at 1 leaves
        // Tier_0 and Tier_2 without renumbering.
        const auto& tier = spec->progressives[i];
        if (!tier) continue;
        const std::string prefix = "Tier_" + std::to_string(i);
        show(prefix + "_Max", tier->max);
        show(prefix + "_Seed", tier->seed);
    }
}

}  // namespace lumi
