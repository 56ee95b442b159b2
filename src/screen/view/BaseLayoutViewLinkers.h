#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumi {

class ReflectRegistry;

// The element classes every screen's layouts may create by name, which must therefore be in
// the registry of layout elements: the layout elements of the controls library, under the
// package "layout.extensions".
class BaseLayoutViewLinkers {
public:
    static const std::vector<std::string_view>& classNames();
    // The names of the list the registry's layout elements lack, in the list's order.
    static std::vector<std::string> missing(const ReflectRegistry& registry);
    // Reports each missing class as a client error ("Layout element class missing", with the
    // class name); true when none is missing.
    static bool reportMissing(const ReflectRegistry& registry);
};

}  // namespace lumi
