#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Annotation.h"
#include "core/record/ClassKind.h"
#include "core/record/FieldInfo.h"
#include "platform/value/Value.h"

namespace lumi {

// The description of one class, as data-driven code needs it: its full dotted name, its kind,
// its superclass and interfaces, its declared fields and annotations, and how to make an
// instance (from no argument, or from one value for classes built from a raw value).
//
// Descriptions are made once, at first use, and live for the whole run: code keeps pointers
// to them and compares them by address. Records describe themselves with RecordClass; the
// built-in classes are in BuiltinClasses.
class ClassInfo {
public:
    using Factory = std::function<Value()>;
    using ValueFactory = std::function<Value(const Value&)>;

    ClassInfo(std::string fullName, ClassKind kind);

    const std::string& fullName() const { return fullName_; }
    // The part after the last "." of a record class's name; a built-in class's whole name.
    const std::string& shortName() const { return shortName_; }
    ClassKind kind() const { return kind_; }
    bool isPrimitive() const { return kind_ == ClassKind::Primitive; }
    bool isOpen() const { return kind_ == ClassKind::Open; }
    bool isRecord() const { return kind_ == ClassKind::Record; }
    bool isInterface() const { return kind_ == ClassKind::Interface; }

    const ClassInfo* superclass() const { return superclass_; }
    const std::vector<const ClassInfo*>& interfaces() const { return interfaces_; }
    // The element type of a typed list class; none for every other class.
    const ClassInfo* elementType() const { return elementType_; }
    // The fields this class declares itself; those of its superclasses are on them.
    const std::vector<FieldInfo>& ownFields() const { return fields_; }
    const std::vector<Annotation>& annotations() const { return annotations_; }
    const Annotation* annotation(std::string_view name) const { return findAnnotation(annotations_, name); }

    // True for the class itself, any class it extends and any interface it or they implement.
    bool isSubtypeOf(const ClassInfo& other) const;

    bool canCreate() const { return static_cast<bool>(factory_); }
    bool canCreateFrom() const { return static_cast<bool>(valueFactory_); }
    // A new instance; an Error when the class cannot be instantiated (an interface, an
    // abstract class).
    Value newInstance() const;
    // A new instance built from one raw value; an Error when the class has no such constructor.
    Value newInstanceFrom(const Value& raw) const;

    // For the describing code only, before the description is shared.
    void setSuperclass(const ClassInfo* superclass) { superclass_ = superclass; }
    void addInterface(const ClassInfo& iface);
    void setElementType(const ClassInfo* element) { elementType_ = element; }
    void addField(FieldInfo field) { fields_.push_back(std::move(field)); }
    FieldInfo& lastField();
    void addAnnotation(Annotation a) { annotations_.push_back(std::move(a)); }
    void setFactory(Factory f) { factory_ = std::move(f); }
    void setValueFactory(ValueFactory f) { valueFactory_ = std::move(f); }
    void setShortName(std::string name) { shortName_ = std::move(name); }

private:
    std::string fullName_;
    std::string shortName_;
    ClassKind kind_;
    const ClassInfo* superclass_ = nullptr;
    std::vector<const ClassInfo*> interfaces_;
    const ClassInfo* elementType_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<Annotation> annotations_;
    Factory factory_;
    ValueFactory valueFactory_;
};

}  // namespace lumi
