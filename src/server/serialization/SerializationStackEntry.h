#pragma once

#include "platform/value/Value.h"

namespace lumi {

// One nesting level of a mapping call, kept when the mapper is asked to keep its stack: the
// source and target of that level and the list index, dictionary key or field name being
// written at it.
class SerializationStackEntry {
public:
    Value fromObject;
    Value toObject;
    Value fieldKey;

    void dispose() {
        fromObject = Value();
        toObject = Value();
        fieldKey = Value();
    }
};

}  // namespace lumi
