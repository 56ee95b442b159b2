// Class resolution of the object mapper: finding classes by name and deciding which class a
// value is to be built as.

#include <cmath>

#include "core/record/BuiltinClasses.h"
#include "core/record/ClassValue.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/record/Record.h"
#include "platform/error/Error.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"
#include "server/serialization/MapperValues.h"
#include "server/serialization/Serialization.h"

namespace lumi {

// Both caches are asked before the registry, and both are keyed by the full name. A miss is
// remembered as well as a hit, so a class registered after its name was first asked for stays
// unknown for as long as that entry is kept.
const ClassInfo* Serialization::decodeType(std::string_view fullName) {
    // Names without a package are never looked up: every class that data names has one.
    if (!mapper::hasDotAfterFirst(fullName)) return nullptr;
    auto& caches = context_.caches();
    const std::string key(fullName);
    if (auto hit = caches._typeCache.getItem(key)) return *hit;
    if (caches._unknownTypeCache.getItem(key)) return nullptr;
    const ClassInfo* found = context_.registry().find(fullName);
    if (found) caches._typeCache.putItem(key, found);
    else caches._unknownTypeCache.putItem(key, true);
    return found;
}

// Tries the built-in names first, then vector names, then the registry. A vector name is peeled
// one layer per call, so a vector of vectors recurses down to its innermost element. Names with a
// package go through decodeType and its caches; names without one ask the registry directly and
// are not cached here.
const ClassInfo* Serialization::resolveTypeName(std::string_view name) {
    if (const ClassInfo* builtin = BuiltinClasses::byName(name)) return builtin;
    const std::string_view element = BuiltinClasses::vectorElementName(name);
    if (!element.empty()) {
        const ClassInfo* e = resolveTypeName(element);
        // An unknown element makes the whole vector unknown, instead of turning it into a vector
        // of untyped elements.
        return e ? &BuiltinClasses::vectorOf(e) : nullptr;
    }
    if (mapper::hasDotAfterFirst(name)) return decodeType(name);
    return context_.registry().find(name);
}

// Null stands for three cases: the value is not a vector, its elements are untyped, or the element
// name does not resolve. A caller that must tell them apart has to look at the value itself.
const ClassInfo* Serialization::listElementType(const Value& list) {
    auto vec = list.asVector();
    if (!vec) return nullptr;
    switch (vec->elementType()) {
        case TypedVector::ElementType::Int: return &BuiltinClasses::int32();
        case TypedVector::ElementType::Uint: return &BuiltinClasses::uint32();
        case TypedVector::ElementType::Double: return &BuiltinClasses::number();
        case TypedVector::ElementType::Object: break;
    }
    const std::string& name = vec->objectTypeName;
    if (name.empty() || name == "*") return nullptr;
    auto& known = context_.caches().listElementTypes;
    // Unresolved names are stored with a null class, so the test is for the presence of the entry
    // and not for a non-null class. Otherwise such a name would be resolved again for every vector
    // that carries it.
    if (auto it = known.find(name); it != known.end()) return it->second;
    const ClassInfo* element = resolveTypeName(name);
    known.emplace(name, element);
    return element;
}

// The ElementType annotation wins over the declared element type. It may hold a class value, used
// directly, or a name, which must resolve or the call throws. An annotation holding something else
// falls through to the declared type.
const ClassInfo* Serialization::fieldElementType(const FieldInfo& field) {
    if (auto named = getMetadataValue(field, "ElementType", std::size_t{0})) {
        if (auto cls = named->asHost<ClassValue>()) return &cls->classInfo();
        if (auto text = named->asString()) {
            if (const ClassInfo* found = resolveTypeName(*text)) return found;
            throw Error("Could not find the element type \"" + std::string(*text) + "\" of the field " + field.name, 0,
                        "ReferenceError");
        }
    }
    return field.declaredElementType();
}

const ClassInfo* Serialization::classOf(const Value& v) {
    switch (v.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: return nullptr;
        case ValueKind::Boolean: return &BuiltinClasses::boolean();
        case ValueKind::Integer: {
            const int64_t i = *v.asInteger();
            // An integer outside the signed 32-bit range is classed as a number: 7 gives int32,
            // 3000000000 gives number. No scalar is ever classed as uint32 here.
            return i >= INT32_MIN && i <= INT32_MAX ? &BuiltinClasses::int32() : &BuiltinClasses::number();
        }
        case ValueKind::Double: return &BuiltinClasses::number();
        case ValueKind::String:
        case ValueKind::Xml: return &BuiltinClasses::string();
        case ValueKind::Date: return &BuiltinClasses::date();
        case ValueKind::ByteArray: return &BuiltinClasses::byteArray();
        case ValueKind::Array: return &BuiltinClasses::array();
        case ValueKind::Object: return &BuiltinClasses::object();
        case ValueKind::Dictionary: return &BuiltinClasses::dictionary();
        case ValueKind::Vector: return &BuiltinClasses::vectorOf(listElementType(v));
        case ValueKind::Host: {
            if (auto r = v.asHost<Record>()) return &r->reflectedClass();
            if (v.asHost<ClassValue>()) return &BuiltinClasses::classType();
            if (v.asHost<FunctionValue>()) return &BuiltinClasses::function();
            return nullptr;
        }
    }
    return nullptr;
}

// Numbers are tested by value and not by the class that classOf reports: a double of 5.0 is an
// instance of int32 although classOf calls it a number.
bool Serialization::isInstanceOf(const Value& v, const ClassInfo& type) {
    if (v.isNullish()) return false;
    if (&type == &BuiltinClasses::object()) return true;  // every value is an object
    if (&type == &BuiltinClasses::boolean()) return v.isBoolean();
    if (&type == &BuiltinClasses::number()) return v.isNumber();
    if (&type == &BuiltinClasses::string()) return v.isString();
    if (&type == &BuiltinClasses::int32() || &type == &BuiltinClasses::uint32()) {
        auto n = v.asNumber();
        // NaN fails here because it is unequal to itself. Infinity passes this test and is turned
        // away by the range check below.
        if (!n || std::trunc(*n) != *n) return false;
        return &type == &BuiltinClasses::int32() ? *n >= -2147483648.0 && *n <= 2147483647.0 : *n >= 0 && *n <= 4294967295.0;
    }
    if (type.isRecord() || type.isInterface()) {
        auto r = v.asHost<Record>();
        return r && r->reflectedClass().isSubtypeOf(type);
    }
    // Class descriptors are compared by address, so the remaining built-in types need an exact
    // match; for vectors this relies on vectorOf giving one descriptor per element class.
    return classOf(v) == &type;
}

// Decides in a fixed order: forceObject, the field's type provider, a class named in the data, the
// value's own class, and last the class the caller asked for.
const ClassInfo* Serialization::getObjectType(const Value& object, const ClassInfo* type, const FieldInfo* field,
                                              const Value& parent) {
    if (forceObject) return mapper::isList(object) ? &BuiltinClasses::array() : &BuiltinClasses::object();

    std::string typeKey(TYPE_FIELD);
    std::optional<std::string> pkg;
    if (field) {
        // An annotation can rename the member that holds the class name. The class name in an
        // object's traits is then not consulted, because that fallback applies to the standard key
        // alone.
        if (auto key = getMetadataValue(*field, "ElementType", "typeField"); key && key->isString())
            typeKey = std::string(*key->asString());
        pkg = fieldPackage(field);
        // The provider's answer is final, even when it is null; the data is not read for a class
        // name.
        if (field->typeProvider) return field->typeProvider(parent, field->name);
    }

    Value typeValue = mapper::readKey(object, typeKey);
    // A typed object (an AMF3 object with traits, or one read from tagged JSON) names its class
    // in its traits instead of a "_type" member; the name means the same.
    if (typeValue.isNullish() && typeKey == TYPE_FIELD) {
        if (const auto typed = object.asObject(); typed && !typed->className.empty()) typeValue = Value(typed->className.str());
    }
    if (!typeValue.isNullish()) {
        const std::string fullName = Coercion::toText(typeValue);
        const std::string shortName = shortTypeName(fullName);
        if (const ClassInfo* exact = decodeType(fullName)) {
            type = exact;
        } else {
            // With a field package the caller's class is replaced even if the lookup gives null,
            // which opens the search of the default packages. Without one, the caller's class
            // stays and the default packages are searched only when it was null. The prefix and
            // short name are joined without a separator, so a prefix must bring its own final dot.
            if (pkg) type = decodeType(*pkg + shortName);
            // The default packages serve objects for which no class was asked, or whose
            // field's package has no such class.
            for (std::size_t i = 0; !type && i < defaultPackages_.size(); ++i) type = decodeType(defaultPackages_[i] + shortName);
        }
        // An interface cannot be built, so it is reported like a missing class. Outside strict
        // mode the message is only traced, and the caller receives null or that interface.
        if (!type || type->isInterface()) {
            const std::string name = pkg ? *pkg + shortName : shortName;
            const std::string message = "Could not find class \"" + name + "\" on client for \"" + fullName + "\"";
            if (strict) throw Error(message, 0, "ReferenceError");
            trace(message);
        }
        return type;
    }

    if (object.isNullish() || Coercion::isPrimitiveValue(object)) return type;
    const ClassInfo* own = classOf(object);
    // A request for a plain object accepts anything, so the more exact class of the value is
    // preferred.
    if (type == &BuiltinClasses::object()) return own ? own : type;
    // Plain objects, arrays and dictionaries say nothing about the class wanted, so the requested
    // type stands for them; a record keeps its own class.
    if (own && own != &BuiltinClasses::object() && own != &BuiltinClasses::array() && own != &BuiltinClasses::dictionary())
        return own;
    return type;
}

}  // namespace lumi
