#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/reflect/ReflectClass.h"
#include "platform/reflect/ReflectGroup.h"
#include "platform/reflect/ReflectResult.h"
#include "platform/reflect/ReflectedObject.h"
#include "platform/value/Value.h"

namespace lumi {

template <typename T>
class ReflectClassBuilder;

// The by-name table of the classes that data may create and address: layout elements (and,
// added by their own libraries, data models, slot-flow states and animation targets). C++ has
// no run-time reflection; each class is described once, one line per property or operation,
// next to its library's registration function (ReflectClassBuilder), and everything that data
// asks by name goes through here:
//
// - create(group, name, args): an object of the class of that name in that group, from the
//   first constructor form that takes the arguments (at most nine);
// - setProperty, getProperty, hasProperty, propertyKind: properties by name, converted by the
//   rules of ReflectCodec.h;
// - callOperation, hasOperation, hasMember: operations by name; only declared operations are
//   callable, so the tables are the allow-list of what downloaded data may call;
// - isKindOf, cast: kind tests over the registered classes and interfaces.
//
// Names: a class is found by its full dotted name ("scene.display.Image"), by the same name
// with "::" before the class name ("scene.display::Image"), or by its short name ("Image")
// when exactly one class of the group has it. Names are unique across groups.
//
// Registration is explicit (a function per library, called by the composition root or the
// test) and may come in any order: a class registered before its base still gets the base's
// properties. Mistakes of registration (two classes under one name or one C++ type, a member
// declared twice in one class) throw lumi::Error at once; a base or a property class that is
// never registered is listed by problems(). Every request from data gives a ReflectResult and
// never throws: errors raised by constructors, setters and operations come back as results.
class ReflectRegistry {
public:
    ReflectRegistry();
    ~ReflectRegistry();
    ReflectRegistry(const ReflectRegistry&) = delete;
    ReflectRegistry& operator=(const ReflectRegistry&) = delete;

    void add(ReflectClass cls);
    template <typename T>
    void add(ReflectClassBuilder<T>& builder) {
        add(builder.build());
    }
    template <typename T>
    void add(ReflectClassBuilder<T>&& builder) {
        add(builder.build());
    }

    // Classes.
    bool hasClass(ReflectGroup group, std::string_view name) const { return find(group, name) != nullptr; }
    const ReflectClass* find(ReflectGroup group, std::string_view name) const;
    // A class of any group (or of none) by its full name, or its "::" form.
    const ReflectClass* findClass(std::string_view fullName) const;
    const ReflectClass* findClass(std::type_index type) const;
    std::size_t size() const { return classes_.size(); }

    // Objects.
    ReflectResult create(ReflectGroup group, std::string_view name, std::span<const Value> args = {}) const;
    ReflectResult create(ReflectGroup group, std::string_view name, std::initializer_list<Value> args) const {
        return create(group, name, std::span<const Value>(args.begin(), args.size()));
    }
    // A Value for an object made in code (null for a null pointer), as the object's own class
    // when that is registered, else as the nearest registered class it derives from.
    // NoSuchClass when T itself is not registered.
    template <typename T>
    ReflectResult wrap(const std::shared_ptr<T>& object) const;
    // The object as T when it is of T's registered class or of one derived from it; else null.
    template <typename T>
    std::shared_ptr<T> cast(const Value& object) const;
    // The registered class of an object of this registry, or null for any other value.
    const ReflectClass* classOf(const Value& object) const;
    // Whether the object's class is the named class or interface, or derives from it (unless it
    // declared itself not of that kind: ReflectClassBuilder::notKindOf).
    bool isKindOf(const Value& object, std::string_view className) const;

    // Properties.
    ReflectResult setProperty(const Value& object, std::string_view name, const Value& value) const;
    ReflectResult getProperty(const Value& object, std::string_view name) const;
    bool hasProperty(const Value& object, std::string_view name) const { return findProperty(object, name) != nullptr; }
    // The property (own or inherited) with its type, or null.
    const ReflectProperty* findProperty(const Value& object, std::string_view name) const;
    const ReflectProperty* findProperty(const ReflectClass& cls, std::string_view name) const;
    std::optional<ReflectKind> propertyKind(std::string_view className, std::string_view propertyName) const;

    // Operations.
    ReflectResult callOperation(const Value& object, std::string_view name, std::span<const Value> args = {}) const;
    ReflectResult callOperation(const Value& object, std::string_view name, std::initializer_list<Value> args) const {
        return callOperation(object, name, std::span<const Value>(args.begin(), args.size()));
    }
    bool hasOperation(const Value& object, std::string_view name) const;
    // A property or an operation of that name.
    bool hasMember(const Value& object, std::string_view name) const {
        return hasProperty(object, name) || hasOperation(object, name);
    }

    // What the registrations left unresolved: bases and property or argument classes that no
    // registered class stands for. Empty when every registration is complete.
    std::vector<std::string> problems() const;
    // A registered class's name for a C++ type, or a note that it is not registered.
    std::string typeName(std::type_index type) const;

private:
    struct Child {
        const ReflectClass* cls;
        void* (*downcast)(void*);
    };

    const ReflectClass* ownClass(const Value& object, const ReflectedObject** holder) const;
    void join(const ReflectClass& cls) const;
    void refreshChildren() const;
    // The object as the C++ type `type` (an ancestor's), or null.
    void* pointerAs(const ReflectedObject& holder, std::type_index type) const;
    ReflectResult wrapPointer(std::shared_ptr<void> object, void* raw, std::type_index staticType,
                              std::type_index dynamicType, void* mostDerived, bool polymorphic) const;
    std::shared_ptr<const ReflectClass> shared(const ReflectClass* cls) const;

    uint64_t serial_;
    uint64_t generation_ = 1;
    std::vector<ReflectClass*> classes_;  // in registration order
    std::unordered_map<std::string_view, std::shared_ptr<ReflectClass>> byName_;
    std::unordered_map<std::string_view, std::vector<ReflectClass*>> byShortName_;
    std::unordered_map<std::type_index, ReflectClass*> byType_;
    mutable uint64_t childrenAt_ = 0;
    mutable std::unordered_map<std::type_index, std::vector<Child>> children_;
};

template <typename T>
ReflectResult ReflectRegistry::wrap(const std::shared_ptr<T>& object) const {
    if (!object) return ReflectResult::success(Value::null());
    using Plain = std::remove_cv_t<T>;
    auto* raw = const_cast<Plain*>(object.get());
    if constexpr (std::is_polymorphic_v<Plain>) {
        return wrapPointer(std::const_pointer_cast<Plain>(object), static_cast<void*>(raw), typeid(Plain), typeid(*raw),
                           dynamic_cast<void*>(raw), true);
    } else {
        return wrapPointer(std::const_pointer_cast<Plain>(object), static_cast<void*>(raw), typeid(Plain), typeid(Plain),
                           raw, false);
    }
}

template <typename T>
std::shared_ptr<T> ReflectRegistry::cast(const Value& object) const {
    const ReflectedObject* holder = nullptr;
    if (!ownClass(object, &holder)) return nullptr;
    void* p = pointerAs(*holder, typeid(std::remove_cv_t<T>));
    if (!p) return nullptr;
    return std::shared_ptr<T>(holder->object(), static_cast<T*>(p));
}

}  // namespace lumi
