#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// One call a fake received: the operation's name and its arguments as texts (JSON for
// records and lists), in the order of the interface's parameters.
struct NativeCall {
    std::string name;
    std::vector<std::string> args;
};

// Every call a fake received, in order, for a test to read. It lives in the fake only and is
// never written anywhere.
class NativeCallLog {
public:
    void add(std::string name, std::vector<std::string> args = {}) { calls_.push_back({std::move(name), std::move(args)}); }
    const std::vector<NativeCall>& calls() const { return calls_; }
    std::size_t count(std::string_view name) const;
    // The last call of that name, or null.
    const NativeCall* last(std::string_view name) const;
    // Every call of that name, in order.
    std::vector<NativeCall> all(std::string_view name) const;
    std::vector<std::string> names() const;
    void clear() { calls_.clear(); }

private:
    std::vector<NativeCall> calls_;
};

}  // namespace lumi
