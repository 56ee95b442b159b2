#pragma once

#include <memory>

#include "server/service/IEncryptedByteStore.h"
#include "server/service/IEncryptedStorage.h"

namespace lumi {

// The game's encrypted store over the platform's byte store.
//
// Without a store on the platform every operation does nothing, gives its default and logs
// NOT_SUPPORTED at error level. A failure of the store, and a stored value that cannot be
// what its getter reads (an int of fewer than 4 bytes, a number of fewer than 8, a text that
// is not UTF-8), is reported to the error reporter and gives the default; no exception reaches
// the caller. Neither a value nor a key is ever written to a log, the trace or a report.
class EncryptedStorage : public IEncryptedStorage {
public:
    static constexpr std::string_view NOT_SUPPORTED =
        "EncryptedLocalStorage is not implemented on this platform or device!";

    // A null store stands for a platform without one.
    explicit EncryptedStorage(std::shared_ptr<IEncryptedByteStore> store);

    void clearForLogin() override;
    void clearFacebookTokens() override;
    void clearAll() override;

    bool hasKey(std::string_view key) override;
    int32_t getInt(std::string_view key) override;
    void setInt(std::string_view key, int32_t value) override;
    std::optional<std::string> getString(std::string_view key) override;
    // Also does nothing, and reports, for a value that is not UTF-8.
    void setString(std::string_view key, std::optional<std::string_view> value) override;
    double getNumber(std::string_view key) override;
    void setNumber(std::string_view key, double value) override;

    // Reports a store problem as every store error is reported: the description as the name,
    // no message, the stack and the details {error_message: description}.
    static void reportStoreError(const std::string& description, const std::string& stack);

private:
    bool available();
    template <typename Work>
    bool attempt(Work&& work);
    std::optional<std::vector<uint8_t>> read(std::string_view key);
    void write(std::string_view key, std::span<const uint8_t> bytes);

    std::shared_ptr<IEncryptedByteStore> store_;
};

}  // namespace lumi
