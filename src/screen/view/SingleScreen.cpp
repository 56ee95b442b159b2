/*
 * Counts living screens by name in one shared map, refusing a second until the first is destroyed.
 */
#include "screen/view/SingleScreen.h"

#include <map>

#include "platform/error/Error.h"

namespace lumi {
namespace {

std::map<std::string, int>& counts() {
    static std::map<std::string, int> living;
    return living;
}

}  // namespace

SingleScreen::SingleScreen(std::string name) : screenName_(std::move(name)) {
    // Throws before counting, since a refused object's destructor never runs to take the count
    // back.
    if (counts()[screenName_] > 0) throw Error("Only one " + screenName_ + " screen may exist at a time", 0, "Error");
    ++counts()[screenName_];
    setName(screenName_);
}

SingleScreen::~SingleScreen() { --counts()[screenName_]; }

int SingleScreen::living(const std::string& name) {
    const auto it = counts().find(name);
    return it == counts().end() ? 0 : it->second;
}

}  // namespace lumi
