#pragma once

#include "core/record/ClassInfo.h"

namespace lumi {

// Marks a record class that is built from the raw value that stands for it (a translatable
// text from its key, a version from its text) instead of field by field. Such a class has a
// constructor taking that one const Value&.
class JsonCreator {
public:
    virtual ~JsonCreator() = default;
    static const ClassInfo& classInfo();
};

}  // namespace lumi
