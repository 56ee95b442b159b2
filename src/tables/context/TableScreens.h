#pragma once

#include <memory>

#include "platform/value/Value.h"

namespace lumi {

class DisplayFactories;
class DisplayObject;
class Injector;

// The blackjack table's screen made by name ("BlackjackTableView") from its step's arguments:
// "specId" (the table spec shown, looked up in the static data; a spec it lacks leaves the
// screen with the table model's rules) and "bundleDependencies" (bundle names loaded with the
// screen, e.g. the theme's art).
std::shared_ptr<DisplayObject> makeBlackjackTableView(Injector& in, const Value& arguments);
void registerTableScreens(DisplayFactories& views);

}  // namespace lumi
