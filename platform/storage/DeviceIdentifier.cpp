/*
 * Turns a salt into a stable hexadecimal id by keying an HMAC with the secret that
 * loadOrCreateSecret() reads, or makes, on each call.
 */
#include "platform/storage/DeviceIdentifier.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/storage/SecretFile.h"

namespace lumi {

DeviceIdentifier::DeviceIdentifier(std::filesystem::path secretFile, StoreProblemHandler report)
    : secretFile_(std::move(secretFile)), report_(std::move(report)) {}

std::optional<std::string> DeviceIdentifier::idForSalt(std::string_view salt) {
    // Changing this size would make an existing secret file count as damaged and be replaced,
    // which changes every id.
    std::optional<std::vector<uint8_t>> secret = loadOrCreateSecret(secretFile_, 32, report_);
    if (!secret) return std::nullopt;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), secret->data(), static_cast<int>(secret->size()),
              reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), digest, &size)) {
        return std::nullopt;
    }
    OPENSSL_cleanse(secret->data(), secret->size());
    static const char* hex = "0123456789abcdef";
    std::string id;
    // High half first: the byte 0x3f gives "3f", so the 32-byte digest gives 64 digits.
    for (unsigned int i = 0; i < size; ++i) {
        id += hex[digest[i] >> 4];
        id += hex[digest[i] & 15];
    }
    return id;
}

}  // namespace lumi
