#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/InlineVector.h"
#include "platform/value/Ref.h"
#include "platform/value/SharedString.h"
#include "platform/value/Value.h"

namespace lumi {

// A record of named members in arrival order, with reference semantics. A typed object names
// its class in className (the AMF3 traits' class name); anonymous objects leave it empty. The
// first sealedCount members are the sealed members of its AMF3 traits, the rest are dynamic.
// Member names are shared texts: the records of one document hold each name once.
class Object {
public:
    using Member = std::pair<SharedString, Value>;

    Object() = default;
    explicit Object(SharedString className) : className(std::move(className)) {}

    // For withCapacity: the members start in the room after the object, in its block.
    Object(void* room, std::size_t capacity, SharedString className)
        : className(std::move(className)), members_(InlineVector<Member>::Room{room, capacity}) {}

    static Ref<Object> make(SharedString className = {}) { return makeRef<Object>(std::move(className)); }
    // An empty object with room for `capacity` members in its own block.
    static Ref<Object> withCapacity(std::size_t capacity, SharedString className = {}) {
        return makeRefWithRoom<Object>(capacity * sizeof(Member), capacity, std::move(className));
    }

    std::size_t size() const { return members_.size(); }
    bool empty() const { return members_.empty(); }
    bool has(std::string_view key) const { return find(key) != nullptr; }
    // The member's value, or undefined when absent.
    const Value& get(std::string_view key) const;
    // Pointer to the member's value, or null when absent.
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    // Replaces the member in place, or appends it.
    void set(std::string_view key, Value v);
    // Appends without looking for an existing member: for decoders that know keys are new.
    void append(SharedString key, Value v) { members_.emplace_back(std::move(key), std::move(v)); }
    bool remove(std::string_view key);
    void clear() { members_.clear(); sealedCount = 0; }

    const InlineVector<Member>& members() const { return members_; }
    InlineVector<Member>& members() { return members_; }

    SharedString className;
    std::size_t sealedCount = 0;
    // An AMF3 externalizable object: its body was written by its class, not as members.
    bool externalizable = false;

private:
    InlineVector<Member> members_;
};

}  // namespace lumi
