/*
 * Decodes base64 text in groups of four characters and leaves encoding to the JSON library's own
 * base64 function.
 */
#include "social/util/Base64.h"

#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

namespace lumi {

std::vector<uint8_t> Base64::decode(std::string_view text) {
    std::vector<uint8_t> bytes;
    // Room for the longest result: 7 characters give 7 / 4 * 3 + 2 = 5 bytes.
    bytes.reserve(text.size() / 4 * 3 + 2);
    for (std::size_t at = 0;; at += 4) {
        int s[4] = {0, 0, 0, 0};
        int valid = 0;
        while (valid < 4 && at + valid < text.size() && (s[valid] = json::base64Sextet(text[at + valid])) >= 0) ++valid;
        // Two characters make the first byte, three the second, four the third.
        if (valid >= 2) bytes.push_back(static_cast<uint8_t>((s[0] << 2) | (s[1] >> 4)));
        // For "TWFu" the sextets are 19, 22, 5 and 46, which give the bytes 77, 97 and 110, "Man".
        if (valid >= 3) bytes.push_back(static_cast<uint8_t>(((s[1] & 0x0F) << 4) | (s[2] >> 2)));
        // The end of the text also leaves a group short, so this is the loop's only exit.
        if (valid < 4) return bytes;
        bytes.push_back(static_cast<uint8_t>(((s[2] & 0x03) << 6) | s[3]));
    }
}

std::string Base64::encode(const std::vector<uint8_t>& bytes) {
    return json::base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string Base64::encodeStr(std::string_view text) { return json::base64(text); }

}  // namespace lumi
