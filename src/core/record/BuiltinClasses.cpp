/*
 * Builds the descriptions of the built-in classes and finds them by name. Each accessor holds its
 * description in a function-local static, made on the first call and kept at one address, which is
 * what lets other code compare classes by pointer. Typed lists are made on demand by vectorOf()
 * and interned by element class. byName() joins the two, peeling list names down to a plain name
 * and wrapping the result again.
 */
#include "core/record/BuiltinClasses.h"

#include <map>
#include <memory>

#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi {

namespace {

// Without a factory the class reports canCreate() as false and newInstance() throws; the
// primitives, Class and Function are made that way.
ClassInfo makeBuiltin(std::string name, ClassKind kind, ClassInfo::Factory factory = {}) {
    ClassInfo info(name, kind);
    // The constructor cuts the short name after the last dot, which would turn "Vector.<int>" into
    // "<int>"; the whole name is put back here.
    info.setShortName(std::move(name));
    info.setFactory(std::move(factory));
    return info;
}

}  // namespace

const ClassInfo& BuiltinClasses::object() {
    static const ClassInfo info = makeBuiltin("Object", ClassKind::Open, [] { return Value(Object::make()); });
    return info;
}
const ClassInfo& BuiltinClasses::array() {
    static const ClassInfo info = makeBuiltin("Array", ClassKind::Open, [] { return Value(Array::make()); });
    return info;
}
const ClassInfo& BuiltinClasses::dictionary() {
    static const ClassInfo info = makeBuiltin("Dictionary", ClassKind::Open, [] { return Value(Dictionary::make()); });
    return info;
}
const ClassInfo& BuiltinClasses::byteArray() {
    static const ClassInfo info = makeBuiltin("ByteArray", ClassKind::ByteArray, [] { return Value(ByteArray::make()); });
    return info;
}
const ClassInfo& BuiltinClasses::date() {
    static const ClassInfo info = makeBuiltin("Date", ClassKind::Date, [] { return Value(Date{0}); });
    return info;
}
const ClassInfo& BuiltinClasses::boolean() {
    static const ClassInfo info = makeBuiltin("Boolean", ClassKind::Primitive);
    return info;
}
const ClassInfo& BuiltinClasses::int32() {
    static const ClassInfo info = makeBuiltin("int", ClassKind::Primitive);
    return info;
}
const ClassInfo& BuiltinClasses::uint32() {
    static const ClassInfo info = makeBuiltin("uint", ClassKind::Primitive);
    return info;
}
const ClassInfo& BuiltinClasses::number() {
    static const ClassInfo info = makeBuiltin("Number", ClassKind::Primitive);
    return info;
}
const ClassInfo& BuiltinClasses::string() {
    static const ClassInfo info = makeBuiltin("String", ClassKind::Primitive);
    return info;
}
const ClassInfo& BuiltinClasses::classType() {
    static const ClassInfo info = makeBuiltin("Class", ClassKind::Class);
    return info;
}
const ClassInfo& BuiltinClasses::function() {
    static const ClassInfo info = makeBuiltin("Function", ClassKind::Function);
    return info;
}

// The element's address is the key, with null standing for "*", so asking twice for the same
// element gives the same description.
const ClassInfo& BuiltinClasses::vectorOf(const ClassInfo* element) {
    static std::map<const ClassInfo*, std::unique_ptr<ClassInfo>> interned;
    auto& slot = interned[element];
    if (!slot) {
        std::string name = "Vector.<" + (element ? element->fullName() : std::string("*")) + ">";
        TypedVector::ElementType storage = TypedVector::ElementType::Object;
        // Comparing addresses works because the accessors return one object each. Every other
        // element class, Boolean and String included, is stored as Object.
        if (element == &int32()) storage = TypedVector::ElementType::Int;
        else if (element == &uint32()) storage = TypedVector::ElementType::Uint;
        else if (element == &number()) storage = TypedVector::ElementType::Double;
        std::string elementName = element ? element->fullName() : std::string("*");
        // The factory outlives this call, so it captures the storage kind and the element name by
        // value.
        slot = std::make_unique<ClassInfo>(makeBuiltin(name, ClassKind::Open, [storage, elementName] {
            auto v = TypedVector::make(storage);
            // Numeric storage already tells the element type; object storage does not, so the list
            // carries the name.
            if (storage == TypedVector::ElementType::Object) v->objectTypeName = elementName;
            return Value(v);
        }));
        // Stays null for "Vector.<*>", so elementType() alone does not tell that list from a class
        // that is no list.
        slot->setElementType(element);
    }
    return *slot;
}

const ClassInfo* BuiltinClasses::byName(std::string_view name) {
    // The table holds functions rather than descriptions, so a lookup builds only the class it
    // asks for.
    static const std::map<std::string_view, const ClassInfo* (*)()> named = {
        {"Object", [] { return &object(); }},     {"Array", [] { return &array(); }},
        {"Dictionary", [] { return &dictionary(); }}, {"ByteArray", [] { return &byteArray(); }},
        {"Date", [] { return &date(); }},         {"Boolean", [] { return &boolean(); }},
        {"int", [] { return &int32(); }},         {"uint", [] { return &uint32(); }},
        {"Number", [] { return &number(); }},     {"String", [] { return &string(); }},
        {"Class", [] { return &classType(); }},   {"Function", [] { return &function(); }},
    };
    if (auto it = named.find(name); it != named.end()) return it->second();
    const std::string_view element = vectorElementName(name);
    if (element.empty()) return nullptr;
    // This must come before the recursive call, which knows no class named "*" and would return
    // null.
    if (element == "*") return &vectorOf(nullptr);
    // Nested lists resolve from the inside: "Vector.<Vector.<int>>" gives "Vector.<int>", then
    // "int", and each return wraps one list around it.
    const ClassInfo* e = byName(element);
    return e ? &vectorOf(e) : nullptr;
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view BuiltinClasses::vectorElementName(std::string_view name) {
    constexpr std::string_view prefix = "Vector.<";
    // The prefix has 8 characters, so "Vector.<>" with 9 is refused as having no element, while
    // "Vector.<int>" with 12 yields the 3 characters from position 8.
    if (name.size() <= prefix.size() + 1 || name.substr(0, prefix.size()) != prefix || name.back() != '>') return {};
    return name.substr(prefix.size(), name.size() - prefix.size() - 1);
}

}  // namespace lumi
