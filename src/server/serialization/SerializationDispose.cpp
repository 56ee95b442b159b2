// Emptying decoded values in place: disposeObject.

#include <unordered_set>
#include <vector>

#include "core/record/Coercion.h"
#include "core/record/Record.h"
#include "platform/error/Error.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "server/serialization/ListView.h"
#include "server/serialization/MapperValues.h"
#include "server/serialization/Serialization.h"

namespace lumi {

namespace {

bool holdsParts(const Value& v) { return mapper::isOpenValue(v) || v.asHost<Record>() != nullptr; }

}  // namespace

// One disposal walk. Each value is emptied once: a value met again (shared, or a cycle back
// to a value being emptied) is passed by.
class Serialization::Disposer {
public:
    explicit Disposer(SerializationContext& context) : context_(context) {}

    // Empties the parts of a value before clearing the slot that holds them, because afterwards
    // they could no longer be reached from here. Values without parts return at once.
    void dispose(const Value& v, std::size_t depth) {
        if (!holdsParts(v)) return;
        // Marked before its parts are visited, so a cycle that leads back here ends instead of
        // recursing forever.
        if (!visited_.insert(v.identity()).second) return;
        held_.push_back(v);  // a field's list is a fresh copy: keep it so its address stays taken
        // These two follow the walk, so that a report can say which member or position was being
        // handled when an error came.
        Value field = Value::null();
        Value index = Value::null();
        try {
            // Thrown inside the try, so the value at the limit is reported and left unemptied
            // while its parent still clears the slot and goes on.
            if (depth >= kMaxDepth)
                throw Error("the value nests deeper than " + std::to_string(kMaxDepth) + " levels", 0, "RangeError");
            if (auto list = ListView::of(v)) {
                for (std::size_t i = 0; i < list->size(); ++i) {
                    index = Value(static_cast<long long>(i));
                    dispose(list->get(i), depth + 1);
                    // The list keeps its length and ends up holding nulls; a dictionary, in
                    // contrast, loses its entries.
                    list->set(i, Value::null());
                }
            } else if (auto object = v.asObject()) {
                // The names are copied first, so the loop does not walk the member list while
                // writing to the object.
                std::vector<std::string> names;
                for (const auto& member : object->members()) names.push_back(member.first.str());
                for (const auto& name : names) {
                    field = Value(name);
                    dispose(object->get(name), depth + 1);
                    object->set(name, Value::null());
                }
            } else if (auto dictionary = v.asDictionary()) {
                const auto entries = dictionary->entries();
                for (const auto& [key, entry] : entries) {
                    field = Value(Coercion::toText(key));
                    dispose(entry, depth + 1);
                    dictionary->remove(key);
                }
            } else if (auto record = v.asHost<Record>()) {
                for (const FieldInfo* f : fieldTableIn(context_, record->reflectedClass())->ordered) {
                    if (f->isStatic || !f->writable) continue;
                    field = Value(f->name);
                    // A field that can be written but not read is set to null without visiting
                    // what it held.
                    if (f->readable) dispose(f->get(*record), depth + 1);
                    f->set(*record, Value::null());
                }
            }
        } catch (const std::exception& e) {
            // Caught at each level: the parts of this value after the failing one stay as they
            // were, but the values around it are still emptied.
            report(v, e, field, index);
        }
    }

private:
    // Sends the error with the last field and index reached. For a record it adds the names of its
    // writable fields, joined as "a, b"; for other values that text is empty.
    void report(const Value& v, const std::exception& e, const Value& field, const Value& index) {
        std::string names;
        if (auto record = v.asHost<Record>()) {
            for (const FieldInfo* f : fieldTableIn(context_, record->reflectedClass())->ordered) {
                if (f->isStatic || !f->writable) continue;
                if (!names.empty()) names += ", ";
                names += f->name;
            }
        }
        auto details = Object::make();
        details->set("field", field);
        details->set("index", index);
        details->set("field_names", names);
        // Only the project's own Error carries a stack; other exceptions are reported with an
        // empty one.
        const auto* error = dynamic_cast<const Error*>(&e);
        context_.errors().reportClientError("Serialization::disposeObject error", e.what(), error ? error->stack() : "",
                                            std::nullopt, Value(details));
    }

    SerializationContext& context_;
    std::unordered_set<const void*> visited_;
    std::vector<Value> held_;
};

void Serialization::disposeObject(const Value& obj) {
    // Each call starts with an empty set of visited values, so what one walk met has no effect on
    // the next.
    Disposer disposer(SerializationContext::shared());
    disposer.dispose(obj, 0);
}

}  // namespace lumi
