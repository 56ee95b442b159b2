/*
 * Reads names and field values out of loosely typed data by trying each form the value can take in
 * turn, so a value of another kind falls through to an empty result.
 */
#include "slots/util/RecordKinds.h"

#include "core/record/FieldInfo.h"
#include "core/record/Record.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"

namespace lumi {

// A "_type" that holds no string counts as absent: an object then falls back to its class name, a
// dictionary to the empty string.
std::string RecordKinds::typeNameOf(const Value& data) {
    if (const auto object = data.asObject()) {
        const Value& type = object->get("_type");
        if (const auto text = type.asString()) return std::string(*text);
        // A typed AMF3 object names its class in its traits.
        return object->className.str();
    }
    if (const auto dictionary = data.asDictionary()) {
        if (const auto text = dictionary->get(Value(std::string("_type"))).asString()) return std::string(*text);
    }
    return {};
}

// The dot is cut before the dollar is searched, so "a.b$C" gives "C" and "a$b.c" gives "c". The
// result is a view into the caller's characters and must not outlive them.
std::string_view RecordKinds::lastSegment(std::string_view name) {
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    if (const std::size_t dollar = name.rfind('$'); dollar != std::string_view::npos) name.remove_prefix(dollar + 1);
    return name;
}

Value RecordKinds::fieldDataOf(const Value& parent, std::string_view fieldName) {
    if (const auto object = parent.asObject()) return object->get(fieldName);
    if (const auto dictionary = parent.asDictionary()) return dictionary->get(Value(std::string(fieldName)));
    if (const auto record = parent.asHost<Record>()) {
        // The walk starts at the record's own class, so a matching field there wins over one of
        // the same name in a superclass.
        for (const ClassInfo* cls = &record->reflectedClass(); cls; cls = cls->superclass())
            for (const FieldInfo& field : cls->ownFields())
                if (field.name == fieldName && field.readable && !field.isStatic) return field.get(*record);
    }
    return {};
}

}  // namespace lumi
