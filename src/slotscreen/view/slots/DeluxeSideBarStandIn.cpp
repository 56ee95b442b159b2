/*
 * Fills the side bar's ad container during injection. The panel is made by class name through the
 * display factories, with its placement as the argument, and is then joined as a sub-view; when
 * none comes back, a console warning is the only trace.
 */
#include "slotscreen/view/slots/DeluxeSideBarStandIn.h"

#include "core/model/ConsoleModel.h"
#include "core/view/DisplayFactories.h"
#include "platform/inject/Injector.h"
#include "platform/value/Object.h"

namespace lumi {

DeluxeSideBarStandIn::DeluxeSideBarStandIn() : SlotsSubViewStandIn(CLASS_NAME, "SideBar", "SideBar_layout") {}

void DeluxeSideBarStandIn::inject(Injector& in) {
    SlotsSubViewStandIn::inject(in);
    // Sub-views join before the screen reaches the stage, once.
    if (subViewsMade_) return;
    // Set before the panel is made, so a failed attempt is not repeated by a later injection.
    subViewsMade_ = true;
    std::shared_ptr<DisplayFactories> factories;
    in.fill(factories);
    auto arguments = Object::make();
    arguments->set("placement", Value(AD_PLACEMENT));
    // Missing factories, an unknown class and an object that is no BaseLayoutView all end as null
    // here, and so in the same warning.
    adPanel_ = std::dynamic_pointer_cast<BaseLayoutView>(factories ? factories->make(AD_PANEL_CLASS, in, Value(arguments))
                                                                   : nullptr);
    if (!adPanel_) {
        std::shared_ptr<ConsoleModel> console;
        in.fill(console);
        if (console) console->logWarning(std::string(CLASS_NAME) + ": no screen class \"" + AD_PANEL_CLASS + "\".");
        return;
    }
    addSubView(AD_PANEL_HOST, adPanel_);
}

}  // namespace lumi
