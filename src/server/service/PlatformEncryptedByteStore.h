#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/storage/IEncryptedLocalStore.h"
#include "platform/storage/StoreProblem.h"
#include "server/service/IEncryptedByteStore.h"

namespace lumi {

// The game's byte store over the platform's encrypted local store. The platform tells of its
// problems through a handler instead of failing the call; here each problem met during an
// operation becomes an error thrown when the operation has run, so the game's store reports
// it. A problem met while only asking whether the store works (a damaged file that now reads
// as empty) is held and thrown by the operation that follows, so that operation still runs.
class PlatformEncryptedByteStore : public IEncryptedByteStore {
public:
    // Builds the platform store, handing it the handler that collects its problems.
    using Factory = std::function<std::unique_ptr<IEncryptedLocalStore>(StoreProblemHandler)>;
    explicit PlatformEncryptedByteStore(const Factory& makeStore);

    // The store sealed in `dataFile` under the key in `keyFile` (kept in another folder).
    static std::shared_ptr<PlatformEncryptedByteStore> inFiles(std::filesystem::path dataFile,
                                                              std::filesystem::path keyFile);

    bool isSupported() override;
    std::optional<std::vector<uint8_t>> get(std::string_view key) override;
    void set(std::string_view key, std::span<const uint8_t> value) override;
    void remove(std::string_view key) override;
    void reset() override;

private:
    void throwProblems();

    std::shared_ptr<std::vector<StoreProblem>> problems_ = std::make_shared<std::vector<StoreProblem>>();
    std::unique_ptr<IEncryptedLocalStore> store_;
};

}  // namespace lumi
