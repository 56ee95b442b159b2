#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// A record of named members in arrival order, with reference semantics. A typed object names
// its class in className (the AMF3 traits' class name); anonymous objects leave it empty. The
// first sealedCount members are the sealed members of its AMF3 traits, the rest are dynamic.
class Object {
public:
    using Member = std::pair<std::string, Value>;

    Object() = default;
    explicit Object(std::string className) : className(std::move(className)) {}

    static std::shared_ptr<Object> make(std::string className = {}) {
        return std::make_shared<Object>(std::move(className));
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
    void append(std::string key, Value v) { members_.emplace_back(std::move(key), std::move(v)); }
    bool remove(std::string_view key);
    void clear() { members_.clear(); sealedCount = 0; }

    const std::vector<Member>& members() const { return members_; }
    std::vector<Member>& members() { return members_; }

    std::string className;
    std::size_t sealedCount = 0;
    // An AMF3 externalizable object: its body was written by its class, not as members.
    bool externalizable = false;

private:
    std::vector<Member> members_;
};

}  // namespace lumi
