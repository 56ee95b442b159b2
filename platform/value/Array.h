#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// A list with reference semantics. Besides its dense elements it can carry the associative
// (string-keyed) part that AMF3 arrays allow; JSON arrays never have one.
class Array {
public:
    Array() = default;
    explicit Array(std::vector<Value> dense) : dense(std::move(dense)) {}

    static std::shared_ptr<Array> make(std::vector<Value> dense = {}) {
        return std::make_shared<Array>(std::move(dense));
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

    std::vector<Value> dense;
    std::vector<std::pair<std::string, Value>> associative;
};

}  // namespace lumi
