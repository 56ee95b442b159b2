/*
 * Holds the mapper's setup, its cached lookups and its static helpers. The lookups share one
 * pattern: ask a cache of the context, compute on a miss, store the result, so mappers on the same
 * context reuse each other's work. Class names, package prefixes and field tables are cached by
 * text or by class, key renamings by the identity of the source object. Static functions have no
 * mapper to ask and use the shared context instead.
 */
#include "server/serialization/Serialization.h"

#include <cmath>
#include <limits>

#include "core/record/BuiltinClasses.h"
#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/serialization/MapperValues.h"
#include "server/util/CRC32.h"

namespace lumi {

Serialization::Serialization(bool forceObject, bool strict, bool maintainStack)
    : Serialization(SerializationContext::shared(), forceObject, strict, maintainStack) {}

// The context is kept by reference, so one passed in has to outlive the mapper.
Serialization::Serialization(SerializationContext& context, bool forceObject, bool strict, bool maintainStack)
    : forceObject(forceObject), strict(strict), context_(context), maintainStack_(maintainStack) {}

void Serialization::addDefaultPackage(std::string_view packageName) {
    // Stored with the trailing dot, the same form packagePrefix returns.
    defaultPackages_.push_back(std::string(packageName) + ".");
}

std::shared_ptr<SerializationStackEntry> Serialization::current() const {
    // Indexed by depth instead of taking the last element, because the list can keep entries of
    // levels that are no longer active.
    return stackDepth_ == 0 ? nullptr : stack_[stackDepth_ - 1];
}

void Serialization::disposeStack() {
    for (auto& entry : stack_) entry->dispose();
}

void Serialization::trace(const std::string& line) { context_.trace().trace(line); }

// --- caches -------------------------------------------------------------------------------

std::string Serialization::shortTypeName(const std::string& typeValue) {
    auto& cache = context_.caches()._typeNameLookup;
    if (auto hit = cache.getItem(typeValue)) return *hit;
    std::string shortName = typeValue;
    // "a.b.Outer$Inner" is cut to "Outer$Inner" and then to "Inner". The "$" is looked for only
    // after a dot was found, so a plain "Outer$Inner" stays whole.
    if (const auto dot = typeValue.rfind('.'); dot != std::string::npos) {
        shortName = typeValue.substr(dot + 1);
        // An inner class: "Outer$Inner" is known by "Inner".
        if (const auto dollar = shortName.rfind('$'); dollar != std::string::npos) shortName = shortName.substr(dollar + 1);
    }
    cache.putItem(typeValue, shortName);
    return shortName;
}

std::string Serialization::packagePrefix(const std::string& pkg) {
    auto& cache = context_.caches()._pkgLookup;
    if (auto hit = cache.getItem(pkg)) return *hit;
    std::string prefix = pkg + ".";
    cache.putItem(pkg, prefix);
    return prefix;
}

std::string Serialization::fullNameOf(const ClassInfo& cls) {
    auto& cache = context_.caches()._typeFullNames;
    if (auto hit = cache.getItem(&cls)) return *hit;
    cache.putItem(&cls, cls.fullName());
    return cls.fullName();
}

// Nothing comes back for a null field, a missing annotation or argument, or an argument that is
// not text; otherwise "a.b" yields "a.b.".
std::optional<std::string> Serialization::fieldPackage(const FieldInfo* field) {
    if (!field) return std::nullopt;
    auto pkg = getMetadataValue(*field, "ElementType", "pkg");
    if (!pkg || !pkg->isString()) return std::nullopt;
    return packagePrefix(std::string(*pkg->asString()));
}

std::shared_ptr<const FieldTable> Serialization::fieldTable(const ClassInfo& cls) { return fieldTableIn(context_, cls); }

// Builds the table once per class and then hands out the shared, read-only result. It stores
// pointers to the FieldInfo objects of the classes, so those have to stay in place as long as the
// table is used.
std::shared_ptr<const FieldTable> Serialization::fieldTableIn(SerializationContext& context, const ClassInfo& cls) {
    auto& cache = context.caches()._typeElementMap;
    if (auto hit = cache.getItem(&cls)) return *hit;
    std::vector<const ClassInfo*> chain;
    // Inserting at the front puts the root class first, which gives the superclass-first order and
    // lets a later class override an earlier one.
    for (const ClassInfo* c = &cls; c; c = c->superclass()) chain.insert(chain.begin(), c);
    auto table = std::make_shared<FieldTable>();
    for (const ClassInfo* c : chain) {
        for (const FieldInfo& f : c->ownFields()) {
            // An existing entry is left untouched, so on a repeated name it->second is still the
            // inherited field. A base with id and name and a subclass with name and level give id,
            // the subclass's name, level.
            auto [it, added] = table->byName.try_emplace(f.name, &f);
            if (added) {
                table->ordered.push_back(&f);
            } else {
                // Finds the inherited field's slot by its pointer, so this has to run before
                // it->second is overwritten below.
                for (auto& slot : table->ordered)
                    if (slot == it->second) slot = &f;
                it->second = &f;
            }
        }
    }
    std::shared_ptr<const FieldTable> result = table;
    cache.putItem(&cls, result);
    return result;
}

bool Serialization::transientField(const FieldInfo& field) {
    if (field.hasAnnotation("Transient")) return true;
    // An annotation on the declared type or a class above it counts as well, which makes each
    // field of such a type transient. A field without a declared type skips the loop.
    for (const ClassInfo* c = field.declaredType(); c; c = c->superclass())
        if (c->annotation("Transient")) return true;
    return false;
}

// --- static operations ----------------------------------------------------------------------

void Serialization::clearAllCaches() { SerializationContext::shared().caches().clearAll(); }

bool Serialization::objectIsEmpty(const Value& object) { return !mapper::hasEnumerableKeys(object); }

namespace {

// Missing annotation and missing argument both give nothing; a found argument is returned as a
// copy.
std::optional<Value> argumentOf(const Annotation* a, std::size_t position) {
    if (!a) return std::nullopt;
    if (const Value* v = a->arg(position)) return *v;
    return std::nullopt;
}

std::optional<Value> argumentOf(const Annotation* a, std::string_view key) {
    if (!a) return std::nullopt;
    if (const Value* v = a->arg(key)) return *v;
    return std::nullopt;
}

}  // namespace

std::optional<Value> Serialization::getMetadataValue(const FieldInfo& field, std::string_view annotation,
                                                     std::size_t position) {
    return argumentOf(field.annotation(annotation), position);
}
std::optional<Value> Serialization::getMetadataValue(const FieldInfo& field, std::string_view annotation,
                                                     std::string_view key) {
    return argumentOf(field.annotation(annotation), key);
}
std::optional<Value> Serialization::getMetadataValue(const ClassInfo& cls, std::string_view annotation,
                                                     std::size_t position) {
    return argumentOf(cls.annotation(annotation), position);
}
std::optional<Value> Serialization::getMetadataValue(const ClassInfo& cls, std::string_view annotation,
                                                     std::string_view key) {
    return argumentOf(cls.annotation(annotation), key);
}

double Serialization::getAsPercent(const Value& data) {
    auto text = data.asString();
    // Values that are not text leave here and never touch the cache.
    if (!text) return std::numeric_limits<double>::quiet_NaN();
    auto& cache = SerializationContext::shared().caches().percentCache;
    const std::string key(*text);
    if (auto hit = cache.getItem(key)) return *hit;
    const auto percent = key.find('%');
    // The first "%" has to be the last character: "25%" gives 25 / 100 = 0.25, while "25" and
    // "25%%" give NaN. NaN results are cached like the others.
    const double result = percent != std::string::npos && percent + 1 == key.size()
                              ? Coercion::textToNumber(std::string_view(key).substr(0, percent)) / 100
                              : std::numeric_limits<double>::quiet_NaN();
    cache.putItem(key, result);
    return result;
}

bool Serialization::isPrimitive(const ClassInfo* type) { return type && type->isPrimitive(); }

bool Serialization::isPrimitiveValue(const Value& value) { return Coercion::isPrimitiveValue(value); }

std::vector<const ClassInfo*>& Serialization::singletonTypes() {
    // One list for the whole process, created on first use and returned by reference, so a class
    // added through it counts for all mappers.
    static std::vector<const ClassInfo*> types;
    return types;
}

uint32_t Serialization::keySetSignature(const Value& object) {
    std::vector<std::string> names;
    mapper::forEachKey(object, [&](const Value& key, const Value&) {
        // Tested before the name is added: the 99th key finds 98 names and passes, the 100th finds
        // 99 and raises the error.
        if (names.size() >= kMaxSignatureKeys) throw Error("Number of fields exceeded capacity.", 0, "RangeError");
        names.push_back(Coercion::toText(key));
    });
    // Unsigned addition wraps on overflow and ignores order, so the same names in another order
    // give the same signature. An object without keys gives 0.
    uint32_t sum = 0;
    for (const auto& name : names) sum += CRC32::checkSum(name);
    return sum;
}

std::shared_ptr<const FieldRenaming> Serialization::getObjectFieldMap(const Value& object) {
    // One shared empty map stands for "no renaming", so callers get a map to search instead of a
    // null pointer.
    static const auto none = std::make_shared<const FieldRenaming>();
    std::optional<WeakKey> key;
    if (auto o = object.asObject()) key.emplace(o);
    else if (auto d = object.asDictionary()) key.emplace(d);
    // Only plain objects and dictionaries can have their keys renamed; lists, records and scalars
    // get the empty map.
    if (!key) return none;
    auto& cache = context_.caches()._objectFieldLookup;
    // Looked up by the object's identity, so a hit skips hashing its keys and reflects the keys it
    // had when first asked.
    if (auto hit = cache.getItem(*key)) return *hit;
    auto renaming = context_.renamingFor(keySetSignature(object));
    if (!renaming) renaming = none;
    // The empty map is stored too, so an object without a registered renaming is not hashed again
    // while its entry lasts.
    cache.putItem(*key, renaming);
    return renaming;
}

}  // namespace lumi
