// Building values and merging data into existing ones: fromObject and copyFields with the
// rules for records, lists and dictionaries.

#include <cmath>

#include "core/record/BuiltinClasses.h"
#include "core/record/ClassValue.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/record/JsonCreator.h"
#include "core/record/Record.h"
#include "platform/error/Error.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/serialization/ListView.h"
#include "server/serialization/MapperValues.h"
#include "server/serialization/SerializationLevels.h"

namespace lumi {

namespace {

// Classes are compared by address, so each one is known by its single ClassInfo. An open class
// that is neither the plain object nor the dictionary class counts as a list.
bool isListClass(const ClassInfo& type) {
    return type.isOpen() && &type != &BuiltinClasses::object() && &type != &BuiltinClasses::dictionary();
}

// Whether an index text is a list position ("0", "12"; not "01" or "-1").
std::optional<std::size_t> indexOf(std::string_view key) {
    // The limit of nine characters keeps the result below 1,000,000,000, so the sum cannot
    // overflow; a longer run of digits is treated as a member name.
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0')) return std::nullopt;
    std::size_t i = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "12" the first step gives 0 * 10 + 1 = 1 and the second 1 * 10 + 2 = 12.
        i = i * 10 + static_cast<std::size_t>(c - '0');
    }
    return i;
}

// Key access to an open target: a plain object by text, a dictionary by the key itself, an
// array by position (other keys are its named members).
class OpenTarget {
public:
    explicit OpenTarget(const Value& to) : object_(to.asObject()), dictionary_(to.asDictionary()), list_(ListView::of(to)) {
        if (!object_ && !dictionary_ && !list_) throw Error("copyFields: " + mapper::describe(to) + " takes no keys", 0, "TypeError");
        // Stays null for a list that is no Array. Such a list has positions only: reading a named
        // key gives undefined and writing one does nothing.
        array_ = to.asArray();
    }

    Value get(const Value& key) const {
        if (object_) return object_->get(Coercion::toText(key));
        if (dictionary_) return dictionary_->get(key);
        const std::string text = Coercion::toText(key);
        // A position at or past the end reads as undefined instead of reaching into the list, so
        // callers treat it as a slot that holds nothing yet.
        if (auto i = indexOf(text)) return *i < list_->size() ? list_->get(*i) : Value();
        return array_ ? array_->member(text) : Value();
    }
    void set(const Value& key, const Value& v) {
        // Undefined is stored as null, so a key that the source has is still written to the
        // target.
        const Value stored = v.isUndefined() ? Value::null() : v;
        if (object_) return object_->set(Coercion::toText(key), stored);
        if (dictionary_) return dictionary_->set(key, stored);
        const std::string text = Coercion::toText(key);
        if (auto i = indexOf(text)) return list_->set(*i, stored);
        if (array_) array_->setMember(text, stored);
    }

private:
    Ref<Object> object_;
    std::shared_ptr<Dictionary> dictionary_;
    Ref<Array> array_;
    std::optional<ListView> list_;
};

// Only open values and records can be filled in place. Anything else in a slot, such as a number
// or a date, is replaced by the caller.
bool canMergeInto(const Value& existing) { return mapper::isOpenValue(existing) || existing.asHost<Record>() != nullptr; }

}  // namespace

// --- fromObject -----------------------------------------------------------------------------

Value Serialization::fromObject(const Value& from, const ClassInfo* type, const FieldInfo* field, const Value& parent) {
    // Undefined and null both become null here, so the code below and build, when reached from
    // here, have a real value to work on.
    if (from.isNullish()) return Value::null();
    // Plain copies carry scalars as they are: only objects and lists become plain ones.
    if (forceObject && (Coercion::isPrimitiveValue(from) || from.kind() == ValueKind::Xml)) return from;
    const ClassInfo* t = type;
    bool named = false;
    if (t && !forceObject) {
        auto typeName = mapper::readKey(from, TYPE_FIELD).asString();
        // The data names exactly the requested class, so the lookup below can be skipped. Under
        // forceObject this stays false, because the requested class is then not what gets built.
        named = typeName && *typeName == fullNameOf(*t);
    }
    // A record or interface type is only a lower bound, since the data may name another class, so
    // getObjectType decides. Primitive, date and similar types are taken as requested.
    if (!named && (!t || t->isInterface() || t->isRecord() || (forceObject && !t->isPrimitive())))
        t = getObjectType(from, t, field, parent);
    // Primitives leave unconverted. The conversion to the declared type happens in copyTypedField
    // for fields and in primitiveElement for list and dictionary entries.
    if (!t || t->isPrimitive()) return from;
    return build(from, *t, field, parent);
}

// Makes a new value of exactly this class, without looking at the class the data names.
// Scalar-like kinds return or throw inside the switch; records and open values leave it to be
// created empty and filled by copyFields.
Value Serialization::build(const Value& from, const ClassInfo& type, const FieldInfo* field, const Value& parent) {
    switch (type.kind()) {
        case ClassKind::Primitive: return from;
        case ClassKind::Date: {
            if (auto d = from.asDate()) return Value(*d);
            // Sources other than dates, numbers and text become NaN, so they end in the same error
            // as text that does not read as a number.
            const double ms = from.isNumber() || from.isString() ? Coercion::toNumber(from) : std::nan("");
            if (std::isnan(ms)) throw Error("Cannot read a date from " + mapper::describe(from), 0, "TypeError");
            return Value(Date{ms});
        }
        case ClassKind::Class: {
            if (from.asHost<ClassValue>()) return from;
            auto text = from.asString();
            const auto pkg = fieldPackage(field);
            if (!text || !pkg || text->find('.') == std::string_view::npos)
                throw Error("Cannot name a class by " + mapper::describe(from) + (pkg ? "" : " without a package"), 0,
                            "ReferenceError");
            // Only the part after the last "." is kept and the field's package replaces the rest:
            // with a package of "x.y.", the text "a.b.Foo" names "x.y.Foo". Nothing is put between
            // the two, so the package must bring its own final dot.
            const std::string name = *pkg + std::string(text->substr(text->rfind('.') + 1));
            if (const ClassInfo* cls = decodeType(name)) return ClassValue::of(*cls);
            throw Error("Could not find class \"" + name + "\"", 0, "ReferenceError");
        }
        case ClassKind::ByteArray: {
            auto bytes = from.asByteArray();
            if (!bytes) throw Error("Cannot read bytes from " + mapper::describe(from), 0, "TypeError");
            return Value(ByteArray::make(bytes->bytes));
        }
        case ClassKind::Function:
            if (from.asHost<FunctionValue>()) return from;
            throw Error("Cannot read a function from " + mapper::describe(from), 0, "TypeError");
        case ClassKind::Interface:
        case ClassKind::Record:
        case ClassKind::Open: break;
    }
    // These classes read the raw value themselves, so neither copyFields nor the swallowing of
    // errors below applies to them.
    if (type.isSubtypeOf(JsonCreator::classInfo())) return type.newInstanceFrom(mapper::rawValueOf(from));

    Value made = type.newInstance();
    const ClassInfo* element = nullptr;
    std::optional<std::string> pkg;
    // The field's element class and package describe its declared type only. If another class was
    // chosen for the value, they are left unset and mergeIntoList falls back on what the list
    // itself records.
    if (type.isOpen() && field && field->declaredType() == &type) {
        element = fieldElementType(*field);
        if (!element) element = type.elementType();
        pkg = fieldPackage(field);
    }
    // The front receives a pointer into pkg, so pkg has to be declared before it and thereby
    // outlive it.
    PackageFront front(*this, pkg ? &*pkg : nullptr);
    try {
        copyFields(from, made, &type, element, field, parent);
    } catch (const std::exception& e) {
        // Without strict, the caller gets the value with whatever was copied before the failure;
        // with strict, the error goes on to the caller.
        if (strict) throw;
        trace("swallowing serialization error. to: " + mapper::describe(made) + " from: " + mapper::describe(from) +
              " Error: " + mapper::messageOf(e));
    }
    return made;
}

// --- copyFields -----------------------------------------------------------------------------

void Serialization::copyFields(const Value& from, const Value& to, const ClassInfo* type, const ClassInfo* elementType,
                               const FieldInfo* field, const Value& parent) {
    (void)parent;
    Level level(*this, from, to);
    PathGuard guard(*this, from);
    if (to.isNullish()) throw Error("copyFields: there is no target to copy into", 0, "TypeError");
    // A missing type or an interface says nothing about the fields to fill, so the target's own
    // class is used. Under forceObject a missing type means a plain object instead.
    if (!type || type->isInterface()) type = forceObject && !type ? &BuiltinClasses::object() : classOf(to);
    if (!type) throw Error("copyFields: cannot copy into " + mapper::describe(to), 0, "TypeError");
    if (type->isRecord()) return mergeIntoRecord(from, to, *type, level);
    // Lists are open classes too, so this test has to come before the general isOpen one;
    // otherwise they would be merged by key and never be resized.
    if (isListClass(*type)) return mergeIntoList(from, to, elementType, field, level);
    if (type->isOpen()) return mergeIntoOpen(from, to, elementType, field, level);
    throw Error("copyFields: cannot copy fields into a " + type->fullName(), 0, "TypeError");
}

// Copies the source members that match a writable, non-static field of the given class and passes
// each to copyTypedField. Other members are ignored without an error, and fields the source does
// not mention keep their values.
void Serialization::mergeIntoRecord(const Value& from, const Value& to, const ClassInfo& type, Level& level) {
    auto target = to.asHost<Record>();
    if (!target || !target->reflectedClass().isSubtypeOf(type))
        throw Error("copyFields: " + mapper::describe(to) + " is no " + type.fullName(), 0, "TypeError");
    // The fields are those of the class passed in, even where the target's own class is a subtype
    // with more of them.
    const auto fields = fieldTable(type);
    auto writable = [&](const std::string& name) -> const FieldInfo* {
        const FieldInfo* f = fields->find(name);
        return f && f->writable && !f->isStatic ? f : nullptr;
    };

    if (mapper::hasEnumerableKeys(from)) {
        // A key with a "." never names a field; an object with such keys may have a renaming
        // registered for its key set, which then renames (or drops) any of its keys.
        bool dotted = false;
        if (auto o = from.asObject()) {
            for (const auto& member : o->members()) dotted = dotted || mapper::hasDotAfterFirst(member.first);
        } else {
            mapper::forEachKey(from, [&](const Value& key, const Value&) {
                if (auto s = key.asString(); s && mapper::hasDotAfterFirst(*s)) dotted = true;
            });
        }
        // The lookup is made only for sources with a dotted key, so ordinary objects do without it
        // and their keys are used as they are.
        const auto renaming = dotted ? getObjectFieldMap(from) : nullptr;
        mapper::forEachKey(from, [&](const Value& key, const Value& value) {
            auto text = key.asString();
            std::string name = text ? std::string(*text) : Coercion::toText(key);
            if (renaming) {
                if (auto it = renaming->find(name); it != renaming->end()) name = it->second;
            }
            // With a renaming of "a.b" to "c" the value goes to field c; with one to an empty text
            // it is dropped here. A dotted key that no renaming covers is dropped here as well.
            if (name.empty() || mapper::hasDotAfterFirst(name)) return;
            const FieldInfo* f = writable(name);
            if (!f) return;
            level.key(Value(name));
            copyTypedField(*f, value, *target, from);
        });
        return;
    }

    // A typed record as the source: its declared fields, those that belong to its data.
    auto source = from.asHost<Record>();
    // A source with neither keys nor declared fields, such as a number, leaves the target as it
    // is.
    if (!source) return;
    const auto sourceFields = fieldTable(source->reflectedClass());
    for (const FieldInfo* sf : sourceFields->ordered) {
        if (sf->isStatic || !sf->readable || transientField(*sf) || sf->hasAnnotation("Inject")) continue;
        // Fields are paired by name alone, so the source may be of an unrelated class; names that
        // the target class lacks are passed over.
        const FieldInfo* f = writable(sf->name);
        if (!f) continue;
        level.key(Value(sf->name));
        copyTypedField(*f, sf->get(*source), *target, from);
    }
}

// Fills a list in one of three ways: primitive elements are converted, elements of a known class
// are built anew, and elements of no known class are merged into what the list holds or built by
// their own class. Unless replaceLists() holds, the list is not shortened.
void Serialization::mergeIntoList(const Value& from, const Value& to, const ClassInfo* elementType,
                                  const FieldInfo* field, Level& level) {
    auto target = ListView::of(to);
    if (!target) throw Error("copyFields: " + mapper::describe(to) + " is no list", 0, "TypeError");
    // The class given by the caller wins over the one the list records.
    const ClassInfo* e = elementType ? elementType : listElementType(to);
    const auto source = ListView::of(from);
    // A source that is no list counts as empty: with replaceLists() the target is emptied,
    // otherwise it stays unchanged.
    const std::size_t n = source ? source->size() : 0;

    if (e && e->isPrimitive()) {
        for (std::size_t i = 0; i < n; ++i) {
            level.key(Value(static_cast<long long>(i)));
            target->set(i, primitiveElement(source->get(i), *e));
        }
        // Without this, a source of 2 elements merged into a list of 5 replaces positions 0 and 1
        // and leaves the old values at 2 to 4.
        if (replaceLists()) target->resize(n);
        return;
    }

    // The next position to write. It falls behind i when elements are left out, so the result has
    // no gaps: if the second of three elements fails, the third lands at position 1 and k ends at
    // 2.
    std::size_t k = 0;
    if (e) {
        for (std::size_t i = 0; i < n; ++i) {
            level.key(Value(static_cast<long long>(i)));
            Value built;
            try {
                const Value element = source->get(i);
                // A field may pick each element's class itself (a kind it does not know
                // becomes its base instead of being left out).
                const ClassInfo* chosen =
                    field && field->elementTypeProvider && !element.isNullish() ? field->elementTypeProvider(element) : nullptr;
                // A chosen class goes straight to build, so a class named in the data does not
                // override it. Null elements skip the provider and come back from fromObject as
                // null.
                built = chosen ? build(element, *chosen, field, from) : fromObject(element, e, field, from);
            } catch (const std::exception& error) {
                trace("swallowing serialization error from index " + std::to_string(i) + " Error: " + mapper::messageOf(error));
                // One bad element costs only itself, even under strict; the loop goes on and k
                // stays where it is.
                continue;
            }
            // Null keeps its place in the list, while a value built as a class outside the element
            // class is left out.
            if (built.isNullish() || isInstanceOf(built, *e)) target->set(k++, built);
        }
        if (replaceLists()) target->resize(k);
        return;
    }

    for (std::size_t i = 0; i < n; ++i) {
        level.key(Value(static_cast<long long>(i)));
        const Value element = source->get(i);
        if (element.isNullish() || Coercion::isPrimitiveValue(element)) {
            target->set(k++, untypedElement(element));
            continue;
        }
        const ClassInfo* cls = nullptr;
        try {
            // Only a failed class lookup skips the element. Errors thrown by build or copyFields
            // further down end the whole merge.
            cls = getObjectType(element, nullptr, field, from);
        } catch (const std::exception& error) {
            trace("ERROR: Could not get type. " + mapper::messageOf(error));
            continue;
        }
        if (!cls) cls = classOf(element);
        // Read at k, not i, because this is the slot about to be written. After a skipped element,
        // the next one therefore meets the value one position earlier.
        const Value existing = k < target->size() ? target->get(k) : Value();
        if (replaceLists() || !canMergeInto(existing)) {
            target->set(k, cls && !cls->isPrimitive() ? build(element, *cls, field, from) : element);
        } else {
            // Merging in place keeps the existing object, so others that hold it see the new data
            // too.
            copyFields(element, existing, nullptr, nullptr, field, from);
        }
        ++k;
    }
    if (replaceLists()) target->resize(k);
}

// Goes through the source key by key; target keys that the source lacks are left alone. Unlike in
// a list, an entry that is left out moves no other, since each value keeps its own key.
void Serialization::mergeIntoOpen(const Value& from, const Value& to, const ClassInfo* elementType,
                                  const FieldInfo* field, Level& level) {
    OpenTarget target(to);
    const ClassInfo* e = elementType;
    mapper::forEachKey(from, [&](const Value& key, const Value& value) {
        level.key(key);
        if (e && e->isPrimitive()) {
            target.set(key, primitiveElement(value, *e));
            return;
        }
        if (e) {
            const Value existing = target.get(key);
            try {
                if (existing.isNullish()) {
                    const Value built = fromObject(value, e, field, from);
                    if (built.isNullish() || isInstanceOf(built, *e)) target.set(key, built);
                } else {
                    // With no type passed, copyFields goes by the class of the existing value,
                    // unless forceObject asks for a plain object.
                    copyFields(value, existing, nullptr, nullptr, field, from);
                }
            } catch (const std::exception& error) {
                // The failure is traced and the remaining keys are still copied, even under
                // strict. A merge that stopped halfway keeps what it had already written.
                trace("swallowing serialization error from index " + Coercion::toText(key) +
                      " Error: " + mapper::messageOf(error));
            }
            return;
        }
        if (value.isNullish() || Coercion::isPrimitiveValue(value)) {
            target.set(key, untypedElement(value));
            return;
        }
        const ClassInfo* cls = nullptr;
        try {
            cls = getObjectType(value, nullptr, field, from);
        } catch (const std::exception& error) {
            trace("ERROR: Could not get type. " + mapper::messageOf(error));
            return;
        }
        if (!cls) cls = classOf(value);
        const Value existing = target.get(key);
        // Here a failing merge is not caught, unlike with a known element class, so it ends the
        // copy of the remaining keys.
        if (canMergeInto(existing)) copyFields(value, existing, nullptr, nullptr, field, from);
        else target.set(key, cls && !cls->isPrimitive() ? build(value, *cls, field, from) : value);
    });
}

}  // namespace lumi
