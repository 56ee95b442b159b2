#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Annotation.h"
#include "platform/value/Value.h"

namespace lumi {

class ClassInfo;
class Record;

// A class named lazily, so that two classes may declare fields of each other's type: the
// function is called only when the type is needed, after every class description exists.
using ClassRef = const ClassInfo* (*)();

// One declared field of a record class: a variable, a constant or an accessor. Values go in
// and out as Values; the field converts them to and from its C++ type.
class FieldInfo {
public:
    using Getter = std::function<Value(const Record&)>;
    using Setter = std::function<void(Record&, const Value&)>;
    // Picks the class of the field's value from the object that holds the field in the data.
    using TypeProvider = std::function<const ClassInfo*(const Value& parent, std::string_view fieldName)>;
    // Picks the class of one element of a list field from the element's own data; none leaves
    // the element to the usual rules.
    using ElementTypeProvider = std::function<const ClassInfo*(const Value& element)>;

    std::string name;
    ClassRef type = nullptr;         // the declared type; none for an untyped field
    ClassRef elementType = nullptr;  // element type of a collection given as a C++ type, or none
    bool readable = true;
    bool writable = true;
    bool isStatic = false;
    std::vector<Annotation> annotations;
    Getter get;
    Setter set;
    TypeProvider typeProvider;
    ElementTypeProvider elementTypeProvider;

    const ClassInfo* declaredType() const { return type ? type() : nullptr; }
    const ClassInfo* declaredElementType() const { return elementType ? elementType() : nullptr; }
    const Annotation* annotation(std::string_view annotationName) const {
        return findAnnotation(annotations, annotationName);
    }
    bool hasAnnotation(std::string_view annotationName) const { return annotation(annotationName) != nullptr; }
};

}  // namespace lumi
