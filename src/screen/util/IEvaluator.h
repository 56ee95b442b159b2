#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/value/Value.h"

namespace lumi {

// Named values by name, as a screen's data context keeps them; the map is live, not a copy.
struct ContextNameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using ContextMap = std::unordered_map<std::string, Value, ContextNameHash, std::equal_to<>>;

// The evaluation interface of a screen's data context, through which layouts, animations,
// reel scripts and mediators hand it values: references «{name}», expressions «(...)», bound
// expressions «@(...)» and percentages «N%» are evaluated, everything else passes unchanged.
class IEvaluator {
public:
    virtual ~IEvaluator() = default;
    virtual Value evaluate(const Value& value) = 0;
    // Stores the value (a text substituted first) and fires what depends on it when it
    // changed; returns the value stored.
    virtual Value setVariable(std::string_view name, const Value& value) = 0;
    // The plain-name value map, live.
    virtual std::shared_ptr<ContextMap> getVariables() = 0;
};

}  // namespace lumi
