#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace lumi {

class Injector;
class SlotsSideBarView;

// The tournament side bar is one at a time (the lobby's bar or a game's); while another screen
// still holds it, a table's control bar goes without it, with a line in the console, rather
// than failing to open.
std::shared_ptr<SlotsSideBarView> makeTournamentSideBar(Injector& in, std::string_view owner, int32_t specId);

}  // namespace lumi
