#pragma once

#include <string>
#include <vector>

namespace lumi {

class NativeChannel;

// Reports each unit of an init that is not the rewarded-video unit: the only one the game
// shows.
void checkAdUnits(const NativeChannel& channel, const std::vector<std::string>& units);

}  // namespace lumi
