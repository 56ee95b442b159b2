/*
 * Offers the encrypted store's interface over a plain map, with nothing encrypted or written to
 * disk, so the values last as long as the object. One flag, fixed at construction, decides whether
 * the operations work or behave as on a device without a store.
 */
#pragma once

#include <map>

#include "platform/storage/IEncryptedLocalStore.h"

namespace lumi {

// An in-memory store for tests of the code above it; can play a device without a store.
class MemoryEncryptedStore : public IEncryptedLocalStore {
public:
    explicit MemoryEncryptedStore(bool supported = true) : supported_(supported) {}

    bool isSupported() override { return supported_; }
    std::optional<std::vector<uint8_t>> get(std::string_view key) override {
        if (!supported_) return std::nullopt;
        const auto found = values_.find(key);
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    bool set(std::string_view key, const std::vector<uint8_t>& value) override {
        if (!supported_) return false;
        values_[std::string(key)] = value;
        return true;
    }
    bool remove(std::string_view key) override {
        const auto found = values_.find(key);
        // An unsupported store refuses even though its map is empty anyway, since set() lets
        // nothing in.
        if (!supported_ || found == values_.end()) return false;
        values_.erase(found);
        return true;
    }
    void reset() override { values_.clear(); }

private:
    bool supported_;
    std::map<std::string, std::vector<uint8_t>, std::less<>> values_;
};

}  // namespace lumi
