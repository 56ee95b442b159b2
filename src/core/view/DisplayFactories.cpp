/*
 * Maps class names to the functions that build them. Looking a name up runs its stored function
 * and hands the result on without caching it, so the function runs again on each call.
 */
#include "core/view/DisplayFactories.h"

#include "platform/display/DisplayObject.h"

namespace lumi {

void DisplayFactories::add(std::string className, Make make) { makers_[std::move(className)] = std::move(make); }

bool DisplayFactories::has(std::string_view className) const { return makers_.find(className) != makers_.end(); }

std::shared_ptr<DisplayObject> DisplayFactories::make(std::string_view className, Injector& injector,
                                                      const Value& arguments) const {
    const auto it = makers_.find(className);
    if (it == makers_.end()) return nullptr;
    return it->second(injector, arguments);
}

}  // namespace lumi
