#pragma once

#include <string>

#include "core/record/ClassInfo.h"
#include "platform/value/HostObject.h"
#include "platform/value/Value.h"

namespace lumi {

// A class held as a value (a field whose declared type is Class, an annotation argument that
// names a type). There is one per class, so two class values of one class are the same value.
class ClassValue : public HostObject {
public:
    explicit ClassValue(const ClassInfo& cls) : cls_(cls) {}

    const ClassInfo& classInfo() const { return cls_; }
    std::string describe() const override { return "[class " + cls_.shortName() + "]"; }

    // The one class value of that class.
    static Value of(const ClassInfo& cls);

private:
    const ClassInfo& cls_;
};

}  // namespace lumi
