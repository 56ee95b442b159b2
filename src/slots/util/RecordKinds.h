#pragma once

#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

// What the slot records' own kind pickers read of data: the class name an object gives
// itself, the short name the client keeps of it, and the data a field holds.
class RecordKinds {
public:
    // The "_type" of a plain object or dictionary, or a typed object's class name; empty for
    // anything else.
    static std::string typeNameOf(const Value& data);
    // The part after a last "." and after a last "$".
    static std::string_view lastSegment(std::string_view name);
    // The value of that key of a plain object or dictionary, or of that readable field of a
    // record; undefined when there is none.
    static Value fieldDataOf(const Value& parent, std::string_view fieldName);
};

}  // namespace lumi
