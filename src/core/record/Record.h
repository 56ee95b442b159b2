#pragma once

#include <string>

#include "core/record/ClassInfo.h"
#include "platform/value/HostObject.h"

namespace lumi {

// An instance of a class that describes its fields: answer records, specs, models, game
// actions. Records are held by shared pointer, since one record is often shared and data is
// merged into it in place.
class Record : public HostObject {
public:
    virtual const ClassInfo& reflectedClass() const = 0;
    std::string describe() const override { return "[object " + reflectedClass().shortName() + "]"; }
};

}  // namespace lumi

// Declares the class description of a record class T: put it first in the class body. It
// leaves the members that follow public. The description itself is defined with RecordClass.
#define LUMI_RECORD(T)                                                                 \
public:                                                                                \
    static const ::lumi::ClassInfo& classInfo();                                       \
    const ::lumi::ClassInfo& reflectedClass() const override { return T::classInfo(); }
