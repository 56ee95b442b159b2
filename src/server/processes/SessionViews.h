#pragma once

#include <memory>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class DisplayObject;
class Injector;

// The screens the session steps put on the layers, made by the libraries that own them.
struct SessionViews {
    // Makes the class through the display factories and adds it on top of the layer. A class
    // that no library registered is reported as a client error and nothing is added.
    static std::shared_ptr<DisplayObject> add(Injector& injector, std::string_view layer, std::string_view className,
                                              const Value& arguments = {});
};

}  // namespace lumi
