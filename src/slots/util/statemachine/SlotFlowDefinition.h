#pragma once

#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// The slot flow's state-machine definition, compiled into the library from
// SlotFlowDefinition.json: "initial" is "intro", and "states" lists the 22 states of a slot
// game in order, each with its class and its transitions (actions only: each target is its
// action).
class SlotFlowDefinition {
public:
    // The definition as UTF-8 JSON text.
    static std::string_view text();
    // A new parse of the text on each call, since decoding writes the defaulted targets into
    // the object it reads. Raises StateDecodeError when the text is not a JSON object.
    static Value parse();
};

}  // namespace lumi
