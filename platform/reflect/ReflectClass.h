#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/ReflectConstructor.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectOperation.h"
#include "platform/reflect/ReflectProperty.h"

namespace lumi {

// A class that data may address by name: its full dotted name, the groups it may be created
// in, its C++ type and bases, its constructor forms and its own tables of properties and
// operations. ReflectClassBuilder makes one from declaration lines; ReflectRegistry owns it,
// joins the tables of its bases to its own and answers every by-name request.
class ReflectClass {
public:
    // A C++ base of the class that is registered too (a base class or an interface).
    struct Base {
        std::type_index type;
        void* (*upcast)(void*);    // the object as the class's type to the object as the base's
        void* (*downcast)(void*);  // the reverse when the object is one (polymorphic bases), else none
    };

    ReflectClass(std::string fullName, std::type_index type);

    const std::string& name() const { return name_; }
    // The part after the last ".": "Image" of "scene.display.Image".
    std::string_view shortName() const;
    std::type_index type() const { return type_; }
    bool isInterface() const { return interface_; }
    bool inGroup(ReflectGroup group) const;
    const std::vector<std::string>& groups() const { return groups_; }
    const std::vector<Base>& bases() const { return bases_; }
    const std::vector<ReflectConstructor>& constructors() const { return constructors_; }
    const std::vector<ReflectProperty>& ownProperties() const { return properties_; }
    const std::vector<ReflectOperation>& ownOperations() const { return operations_; }

    // Building. Declaring a property name twice in one class throws lumi::Error.
    void addGroup(ReflectGroup group);
    void addBase(Base base) { bases_.push_back(base); }
    void markInterface() { interface_ = true; }
    // Kind tests do not take the class (or its subclasses) for this ancestor, whose table it
    // still inherits.
    void addKindExclusion(std::type_index ancestor) { kindExclusions_.push_back(ancestor); }
    void addConstructor(ReflectConstructor constructor) { constructors_.push_back(std::move(constructor)); }
    void addProperty(ReflectProperty property);
    ReflectProperty& lastProperty();
    void addOperation(ReflectOperation operation) { operations_.push_back(std::move(operation)); }

private:
    friend class ReflectRegistry;

    // The class and its registered ancestors, nearest first, each with the casts that lead
    // from the class's type to it.
    struct Ancestor {
        const ReflectClass* cls;
        std::vector<void* (*)(void*)> path;
    };
    struct PropertySlot {
        const ReflectProperty* property;
        std::size_t ancestor;
    };
    struct OperationSlot {
        std::vector<const ReflectOperation*> forms;
        std::size_t ancestor;
    };

    std::string name_;
    std::type_index type_;
    bool interface_ = false;
    std::vector<std::string> groups_;
    std::vector<Base> bases_;
    std::vector<ReflectConstructor> constructors_;
    std::vector<ReflectProperty> properties_;
    std::vector<ReflectOperation> operations_;
    std::vector<std::type_index> kindExclusions_;

    // Joined by the registry on first use after any registration (so that the order of
    // registration does not matter): the nearest declaration of a name wins.
    mutable uint64_t joinedAt_ = 0;
    mutable std::vector<Ancestor> ancestors_;
    mutable std::vector<const ReflectClass*> kinds_;  // the ancestors that kind tests accept
    mutable std::unordered_map<std::string_view, PropertySlot> joinedProperties_;
    mutable std::unordered_map<std::string_view, OperationSlot> joinedOperations_;
    mutable std::vector<std::type_index> missingBases_;
};

}  // namespace lumi
