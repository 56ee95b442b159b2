#pragma once

#include <cstddef>
#include <string>

#include "platform/value/Array.h"
#include "platform/value/ValueList.h"

namespace lumi::testing {

// One "SlotsAnticipation" signal as a line: "show 3 data 2 after 3" is the start of reel 3's
// anticipation, not winning, with two cells in the data, sent after the third landing;
// "hide 4 won reset ..." an end after a win, sent by the reset at the end of the spin.
inline std::string anticipationLine(const ValueList& v, std::size_t landings) {
    const auto data = v.size() > 3 ? v[3].asArray() : Ref<Array>();
    return std::string(v[0].asBool().value_or(false) ? "show " : "hide ") + std::to_string(v[1].asInteger().value_or(-1)) +
           (v[2].asBool().value_or(false) ? " won" : "") + (v.size() > 4 && v[4].asBool().value_or(false) ? " reset" : "") +
           " data " + std::to_string(data ? data->size() : 0) + " after " + std::to_string(landings);
}

}  // namespace lumi::testing
