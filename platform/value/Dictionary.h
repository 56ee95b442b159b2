#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

// A map whose keys are values compared by identity: containers by address, scalars and
// strings by value. Entries keep insertion order.
class Dictionary {
public:
    using Entry = std::pair<Value, Value>;

    explicit Dictionary(bool weakKeys = false) : weakKeys(weakKeys) {}
    static std::shared_ptr<Dictionary> make(bool weakKeys = false) {
        return std::make_shared<Dictionary>(weakKeys);
    }

    std::size_t size() const { return entries_.size(); }
    const Value& get(const Value& key) const;
    bool has(const Value& key) const;
    void set(Value key, Value v);
    bool remove(const Value& key);

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<Entry>& entries() { return entries_; }

    // Recorded from the AMF3 form; the game never relies on weak keys.
    bool weakKeys = false;

private:
    std::vector<Entry> entries_;
};

}  // namespace lumi
