/*
 * Replaces the encrypted store with a plain map from key to bytes, without any encryption. The
 * interface methods all call maybeFail() first, so once a test sets the failure field they throw
 * before reading or changing the map.
 */
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/error/Error.h"
#include "server/service/IEncryptedByteStore.h"

namespace lumi::testing {

// An in-memory byte store that can play a device without a store and fail on demand.
class FakeEncryptedByteStore : public IEncryptedByteStore {
public:
    enum class Failure { None, ProjectError, OtherException };

    bool isSupported() override {
        maybeFail();
        return supported;
    }
    std::optional<std::vector<uint8_t>> get(std::string_view key) override {
        maybeFail();
        const auto found = values.find(std::string(key));
        // A missing key gives no value, which differs from a key stored with zero bytes.
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void set(std::string_view key, std::span<const uint8_t> value) override {
        maybeFail();
        values[std::string(key)] = std::vector<uint8_t>(value.begin(), value.end());
    }
    void remove(std::string_view key) override {
        maybeFail();
        values.erase(std::string(key));
    }
    void reset() override {
        maybeFail();
        values.clear();
    }

    // Does not go through maybeFail(), so a test can fill the store even while a failure is set.
    void putText(const std::string& key, const std::string& text) { values[key] = std::vector<uint8_t>(text.begin(), text.end()); }

    // Changes only what isSupported() answers; the other methods work either way.
    bool supported = true;
    Failure failure = Failure::None;
    std::map<std::string, std::vector<uint8_t>> values;

private:
    void maybeFail() {
        if (failure == Failure::ProjectError) throw Error("the store's disk went away", 0, "IOError");
        if (failure == Failure::OtherException) throw std::runtime_error("out of file handles");
    }
};

}  // namespace lumi::testing
