#pragma once

#include "core/record/ClassInfo.h"
#include "platform/value/Value.h"

namespace lumi {

// A record that stands for a raw value of its own: jsonValue() gives it. A class built from a
// raw value is handed that value when the source is such a record.
class JsonWriter {
public:
    virtual ~JsonWriter() = default;
    virtual Value jsonValue() const = 0;
    static const ClassInfo& classInfo();
};

}  // namespace lumi
