#pragma once

#include <filesystem>
#include <map>
#include <optional>

#include "platform/storage/IEncryptedLocalStore.h"
#include "platform/storage/StoreProblem.h"

namespace lumi {

// The encrypted local store as one file, sealed with AES-256-GCM under a 256-bit key that
// lives in its own file (owner-only, made on first use) outside the data file's folder.
//
// The whole store is read at first use and held in memory; every change rewrites the file
// through a temporary file and a rename, so a crash leaves the old store or the new one. Each
// write uses a fresh random nonce. A file that fails authentication (tampered, truncated,
// written under another key) reads as an empty store and is reported; the next change
// replaces it. Values are never logged.
class EncryptedFileStore : public IEncryptedLocalStore {
public:
    EncryptedFileStore(std::filesystem::path dataFile, std::filesystem::path keyFile, StoreProblemHandler report);

    bool isSupported() override;
    std::optional<std::vector<uint8_t>> get(std::string_view key) override;
    bool set(std::string_view key, const std::vector<uint8_t>& value) override;
    bool remove(std::string_view key) override;
    void reset() override;

    // The sealed form, exposed for tests of the format.
    static std::vector<uint8_t> seal(const std::map<std::string, std::vector<uint8_t>, std::less<>>& values,
                                     const std::vector<uint8_t>& key);
    static std::optional<std::map<std::string, std::vector<uint8_t>, std::less<>>> open(const std::vector<uint8_t>& sealed,
                                                                                       const std::vector<uint8_t>& key);

private:
    bool load();
    bool persist();
    void report(StoreProblem::Kind kind, std::string message) const;

    std::filesystem::path dataFile_;
    std::filesystem::path keyFile_;
    StoreProblemHandler report_;
    bool loaded_ = false;
    std::optional<std::vector<uint8_t>> key_;
    std::map<std::string, std::vector<uint8_t>, std::less<>> values_;
};

}  // namespace lumi
