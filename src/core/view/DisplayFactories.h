#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class DisplayObject;
class Injector;

// Makes display objects by class name for code that cannot link their library: the session
// steps place the loading, login and lobby screens, and the composition root its first step,
// each made by the library that owns the class and registers it here from its step binder.
// Bound as a single instance.
class DisplayFactories {
public:
    // The arguments of the class's constructor, as an object (or undefined for none).
    using Make = std::function<std::shared_ptr<DisplayObject>(Injector& injector, const Value& arguments)>;

    // A second registration of a name replaces the first.
    void add(std::string className, Make make);
    bool has(std::string_view className) const;
    // A new object of the class, or none when no library registered it (a visible decision
    // for the caller, which reports it).
    std::shared_ptr<DisplayObject> make(std::string_view className, Injector& injector,
                                        const Value& arguments = {}) const;

private:
    std::map<std::string, Make, std::less<>> makers_;
};

}  // namespace lumi
