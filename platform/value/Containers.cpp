/*
 * Looks up and changes the members of arrays, objects and dictionaries by walking their entries in
 * order, so each lookup costs time in proportion to the entry count. Setting a key that exists
 * replaces its value in place and keeps its position; a new key goes to the end. The references
 * and pointers returned point into the container or to the shared undefined value, so do not hold
 * one across a set or remove.
 */
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "platform/value/TypedVector.h"

namespace lumi {

const Value& Array::member(std::string_view key) const {
    for (const auto& [k, v] : associative)
        if (k == key) return v;
    return Value::undefinedRef();
}

void Array::setMember(std::string_view key, Value v) {
    for (auto& [k, existing] : associative) {
        if (k == key) {
            existing = std::move(v);
            return;
        }
    }
    associative.emplace_back(SharedString(key), std::move(v));
}

const Value& Object::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : Value::undefinedRef();
}

Value* Object::find(std::string_view key) {
    for (auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

const Value* Object::find(std::string_view key) const {
    for (const auto& [k, v] : members_)
        if (k == key) return &v;
    return nullptr;
}

void Object::set(std::string_view key, Value v) {
    if (Value* existing = find(key)) *existing = std::move(v);
    else members_.emplace_back(SharedString(key), std::move(v));
}

// Closes the gap, so the later members keep their order.
bool Object::remove(std::string_view key) {
    for (auto it = members_.begin(); it != members_.end(); ++it) {
        if (it->first == key) {
            const auto index = static_cast<std::size_t>(it - members_.begin());
            members_.erase(it);
            // The sealed members are the first sealedCount ones, so removing one of them shortens
            // that run. With a count of 3, removing index 1 leaves 2, while removing index 3
            // leaves 3.
            if (index < sealedCount) --sealedCount;
            return true;
        }
    }
    return false;
}

const Value& Dictionary::get(const Value& key) const {
    for (const auto& [k, v] : entries_)
        if (k.sameAs(key)) return v;
    return Value::undefinedRef();
}

bool Dictionary::has(const Value& key) const {
    for (const auto& entry : entries_)
        if (entry.first.sameAs(key)) return true;
    return false;
}

// Keys are matched with sameAs, so two separate containers with equal contents are two keys.
void Dictionary::set(Value key, Value v) {
    for (auto& [k, existing] : entries_) {
        if (k.sameAs(key)) {
            existing = std::move(v);
            return;
        }
    }
    entries_.emplace_back(std::move(key), std::move(v));
}

bool Dictionary::remove(const Value& key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first.sameAs(key)) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

// Assigning a new empty vector drops the old elements and picks the variant's alternative for the
// type.
void TypedVector::reset(ElementType type) {
    switch (type) {
        case ElementType::Int: items_ = std::vector<int32_t>{}; break;
        case ElementType::Uint: items_ = std::vector<uint32_t>{}; break;
        case ElementType::Double: items_ = std::vector<double>{}; break;
        case ElementType::Object: items_ = std::vector<Value>{}; break;
    }
}

std::size_t TypedVector::size() const {
    return std::visit([](const auto& v) { return v.size(); }, items_);
}

// Returns by value, as the numeric vectors hold plain numbers and a Value has to be made for each
// read. An index past the end gives a default Value, not an error.
Value TypedVector::at(std::size_t index) const {
    if (index >= size()) return Value();
    switch (type_) {
        case ElementType::Int: return Value(ints()[index]);
        case ElementType::Uint: return Value(uints()[index]);
        case ElementType::Double: return Value(doubles()[index]);
        case ElementType::Object: return objects()[index];
    }
    return Value();
}

}  // namespace lumi
