/*
 * Makes the side bar only while SlotsSideBarView reports no instance; otherwise it logs under the
 * owner's name, if a console is injected, and returns null, which the caller must test for.
 */
#include "tables/view/TournamentSideBarSlot.h"

#include <string>
#include "core/model/ConsoleModel.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "platform/inject/Injector.h"

namespace lumi {

std::shared_ptr<SlotsSideBarView> makeTournamentSideBar(Injector& in, std::string_view owner, int32_t specId) {
    if (!SlotsSideBarView::instance()) return std::make_shared<SlotsSideBarView>(specId);
    std::shared_ptr<ConsoleModel> console;
    in.fill(console);
    if (console) console->logError(std::string(owner) + ": the tournament side bar is held by another screen.");
    return nullptr;
}

}  // namespace lumi
