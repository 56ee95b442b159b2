#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/InlineVector.h"
#include "platform/value/Ref.h"
#include "platform/value/SharedString.h"
#include "platform/value/Value.h"

namespace lumi {

// The string-keyed members an AMF3 array may carry beside its dense elements, in arrival
// order. Nearly every array has none, so the list takes no room until a member is added.
class AssociativeMembers {
public:
    using Member = std::pair<SharedString, Value>;

    AssociativeMembers() = default;
    AssociativeMembers(const AssociativeMembers& other)
        : items_(other.items_ ? std::make_unique<std::vector<Member>>(*other.items_) : nullptr) {}
    AssociativeMembers(AssociativeMembers&&) noexcept = default;
    AssociativeMembers& operator=(const AssociativeMembers& other) {
        if (this != &other) items_ = other.items_ ? std::make_unique<std::vector<Member>>(*other.items_) : nullptr;
        return *this;
    }
    AssociativeMembers& operator=(AssociativeMembers&&) noexcept = default;

    bool empty() const { return !items_ || items_->empty(); }
    std::size_t size() const { return items_ ? items_->size() : 0; }
    Member* begin() { return items_ ? items_->data() : nullptr; }
    Member* end() { return items_ ? items_->data() + items_->size() : nullptr; }
    const Member* begin() const { return items_ ? items_->data() : nullptr; }
    const Member* end() const { return items_ ? items_->data() + items_->size() : nullptr; }
    Member& operator[](std::size_t i) { return (*items_)[i]; }
    const Member& operator[](std::size_t i) const { return (*items_)[i]; }
    Member& back() { return items_->back(); }

    void emplace_back(SharedString key, Value v) { list().emplace_back(std::move(key), std::move(v)); }
    void push_back(Member m) { list().push_back(std::move(m)); }
    void pop_back() { items_->pop_back(); }
    void clear() { items_.reset(); }
    void reserve(std::size_t n) { list().reserve(n); }

private:
    std::vector<Member>& list() {
        if (!items_) items_ = std::make_unique<std::vector<Member>>();
        return *items_;
    }

    std::unique_ptr<std::vector<Member>> items_;
};

// A list with reference semantics. Besides its dense elements it can carry the associative
// (string-keyed) part that AMF3 arrays allow; JSON arrays never have one.
class Array {
public:
    using Member = AssociativeMembers::Member;

    Array() = default;
    explicit Array(std::vector<Value> dense) : dense(std::move(dense)) {}
    // For withCapacity: the elements start in the room after the array, in its block.
    Array(void* room, std::size_t capacity) : dense(InlineVector<Value>::Room{room, capacity}) {}

    // The elements are kept in the array's own block.
    static Ref<Array> make(std::vector<Value> dense = {}) {
        auto a = withCapacity(dense.size());
        for (Value& v : dense) a->dense.emplace_back(std::move(v));
        return a;
    }
    // An empty array with room for `capacity` elements in its own block.
    static Ref<Array> withCapacity(std::size_t capacity) {
        return makeRefWithRoom<Array>(capacity * sizeof(Value), capacity);
    }

    std::size_t size() const { return dense.size(); }
    bool empty() const { return dense.empty(); }
    const Value& at(std::size_t index) const {
        return index < dense.size() ? dense[index] : Value::undefinedRef();
    }
    void push(Value v) { dense.push_back(std::move(v)); }

    // Associative member by key, or undefined.
    const Value& member(std::string_view key) const;
    void setMember(std::string_view key, Value v);

    InlineVector<Value> dense;
    AssociativeMembers associative;
};

}  // namespace lumi
