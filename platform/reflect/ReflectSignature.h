#pragma once

#include <cstddef>
#include <vector>

#include "platform/reflect/ReflectType.h"

namespace lumi {

// The arguments of one constructor form or operation form: their types in order, the trailing
// ones possibly optional.
struct ReflectSignature {
    std::vector<ReflectType> parameters;

    std::size_t minimumArguments() const {
        std::size_t n = 0;
        while (n < parameters.size() && !parameters[n].optional) ++n;
        return n;
    }
    std::size_t maximumArguments() const { return parameters.size(); }
    bool acceptsCount(std::size_t count) const { return count >= minimumArguments() && count <= maximumArguments(); }
};

}  // namespace lumi
