// Writing records back into plain data: toObject.

#include "core/record/BuiltinClasses.h"
#include "core/record/ClassValue.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/record/Record.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/serialization/ListView.h"
#include "server/serialization/MapperValues.h"
#include "server/serialization/SerializationLevels.h"

namespace lumi {

// Works in recursion with writeEntry: this walks one container and writeEntry handles each value
// in it, coming back here for nested ones. A target of a fitting kind is filled in place, and what
// it holds under keys or indexes that the source lacks stays; any other target is replaced by a
// new container.
Value Serialization::toObject(const Value& from, const Value& to) {
    if (from.isNullish()) return Value::null();
    Level level(*this, from, to);
    PathGuard guard(*this, from);

    if (from.asObject() || from.asDictionary()) {
        const Value target = to.asObject() || to.asDictionary() ? to : Value(Object::make());
        auto object = target.asObject();
        auto dictionary = target.asDictionary();
        mapper::forEachKey(from, [&](const Value& key, const Value& v) {
            level.key(key);
            // Keys become text even when the target is a dictionary, so the number 7 is written
            // under "7".
            const std::string name = Coercion::toText(key);
            const Value written = writeEntry(v, true);
            if (object) object->set(name, written);
            else dictionary->set(Value(name), written);
        });
        return target;
    }
    if (mapper::isList(from)) {
        const Value target = to.asArray() ? to : Value(Array::make());
        const auto source = ListView::of(from);
        auto list = ListView::of(target);
        for (std::size_t i = 0; i < source->size(); ++i) {
            level.key(Value(static_cast<long long>(i)));
            list->set(i, writeEntry(source->get(i), false));
        }
        return target;
    }
    if (auto record = from.asHost<Record>()) {
        const Value target = to.asObject() ? to : Value(Object::make());
        auto object = target.asObject();
        for (const FieldInfo* f : fieldTable(record->reflectedClass())->ordered) {
            // Static, unreadable, transient and injected fields are left out of the plain form.
            if (f->isStatic || !f->readable || transientField(*f) || f->hasAnnotation("Inject")) continue;
            level.key(Value(f->name));
            object->set(f->name, writeFieldValue(*f, f->get(*record)));
        }
        return target;
    }
    return writeEntry(from, false);
}

// One element or entry: scalars as they are (primitives through the filter), the rest in
// plain form; entries of a dictionary or plain object name their class in "_type".
Value Serialization::writeEntry(const Value& v, bool typed) {
    if (v.isNullish()) return Value::null();
    // The filter sees primitives only; nullish values have already become null and bypass it.
    if (Coercion::isPrimitiveValue(v)) return filter ? filter(v) : v;
    if (auto d = v.asDate()) return Value(d->ms);
    if (auto cls = v.asHost<ClassValue>()) return Value(cls->classInfo().fullName());
    if (auto fn = v.asHost<FunctionValue>()) return Value(fn->text());
    if (v.kind() == ValueKind::ByteArray || v.kind() == ValueKind::Xml) return v;
    if (!typed) return toObject(v);
    auto object = Object::make();
    // The class name is set before the walk, so an entry of the same name in the source overwrites
    // it. A list cannot use this object as its target and comes back as a bare array without a
    // class name.
    if (const ClassInfo* cls = classOf(v)) object->set(TYPE_FIELD, cls->shortName());
    return toObject(v, Value(object));
}

// A field declared primitive passes its value on directly, so a nullish value stays as it is
// instead of becoming null. Other fields are written untyped, so their values get no class name at
// this level.
Value Serialization::writeFieldValue(const FieldInfo& f, const Value& v) {
    const ClassInfo* type = f.declaredType();
    if (type && type->isPrimitive()) return filter && !v.isNullish() ? filter(v) : v;
    return writeEntry(v, false);
}

}  // namespace lumi
