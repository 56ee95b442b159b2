/*
 * Hashes bytes with OpenSSL's one-shot EVP digest and spells the result in hex; the text overload
 * passes its bytes on unchanged.
 */
#include "platform/digest/Md5.h"

#include <openssl/evp.h>

namespace lumi::digest {

std::string md5Hex(std::span<const uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so byte 0x0A gives "0a", zero kept.
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

std::string md5Hex(std::string_view text) {
    return md5Hex(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace lumi::digest
