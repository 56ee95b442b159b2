#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// The few values the device keeps across runs (login keys, the social network's token, the
// device id, one-time flags), encrypted by the platform. Texts are UTF-8, ints 4 bytes and
// numbers 8 bytes, both big-endian. No operation throws: a store that is missing or fails
// gives each getter its default.
class IEncryptedStorage {
public:
    virtual ~IEncryptedStorage() = default;

    // Forgets the maker-account id, the login token and the password.
    virtual void clearForLogin() = 0;
    // Forgets the social network's access token.
    virtual void clearFacebookTokens() = 0;
    // Empties the whole store.
    virtual void clearAll() = 0;

    // True when the key has a value of any length.
    virtual bool hasKey(std::string_view key) = 0;
    // 0 when absent.
    virtual int32_t getInt(std::string_view key) = 0;
    virtual void setInt(std::string_view key, int32_t value) = 0;
    // Nothing when absent.
    virtual std::optional<std::string> getString(std::string_view key) = 0;
    // Does nothing for a missing or empty value, or an empty key.
    virtual void setString(std::string_view key, std::optional<std::string_view> value) = 0;
    // 0 when absent.
    virtual double getNumber(std::string_view key) = 0;
    virtual void setNumber(std::string_view key, double value) = 0;
};

}  // namespace lumi
