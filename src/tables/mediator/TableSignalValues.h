#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/value/Value.h"
#include "tables/model/CompletionSignal.h"

namespace lumi {

// Reading the values a table signal carries; a value that is missing or of another kind gives
// the fallback, so that a short or malformed dispatch never reaches past its list.
struct TableSignalValues {
    static int32_t integer(const ValueList& values, std::size_t index, int32_t fallback = -1) {
        if (index >= values.size()) return fallback;
        const auto number = values[index].asNumber();
        if (!number || !std::isfinite(*number) || std::abs(*number) > 2147483647.0) return fallback;
        return static_cast<int32_t>(*number);
    }
    static double number(const ValueList& values, std::size_t index) {
        if (index >= values.size()) return 0;
        const auto n = values[index].asNumber();
        return n && std::isfinite(*n) ? *n : 0;
    }
    static bool flag(const ValueList& values, std::size_t index) {
        return index < values.size() && values[index].asBool().value_or(false);
    }
    static std::string text(const ValueList& values, std::size_t index) {
        if (index >= values.size()) return {};
        const auto t = values[index].asString();
        return t ? std::string(*t) : std::string();
    }
    static Completion completion(const ValueList& values, std::size_t index) {
        return index < values.size() ? CompletionSignal::of(values[index]) : nullptr;
    }
};

}  // namespace lumi
