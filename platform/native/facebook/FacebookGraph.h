#pragma once

#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class NativeChannel;

// The checks every form of the SDK makes on a Graph request before it goes anywhere.
struct FacebookGraph {
    static bool isMethod(std::string_view method) { return method == "GET" || method == "POST" || method == "DELETE"; }
    // Reports (naming neither the path nor a parameter) and answers false when the method is
    // not one of the three or the parameters are not an object.
    static bool check(const NativeChannel& channel, const Value& params, std::string_view method);
};

}  // namespace lumi
