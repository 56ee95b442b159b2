#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// The standard base64 alphabet ("A"-"Z", "a"-"z", "0"-"9", "+", "/", "=" as padding), read
// forgivingly: app-request payloads arrive with or without padding, and what a sender wrote
// after the data is not ours to refuse.
class Base64 {
public:
    // The bytes of the text, four characters giving three bytes. Decoding stops, without an
    // error, at the first character outside the alphabet (the end of the text and "=" among
    // them) and keeps the bytes completed so far: such a character in the first or second
    // place of a group ends before that group's first byte, in the third place after its
    // first byte, in the fourth after its second. So unpadded text decodes like padded text,
    // and the URL-safe "-" and "_" end decoding like any other stray character.
    static std::vector<uint8_t> decode(std::string_view text);
    // The standard text, padded with "=" to a multiple of 4 characters.
    static std::string encode(const std::vector<uint8_t>& bytes);
    // The encoding of the text's UTF-8 bytes.
    static std::string encodeStr(std::string_view text);
};

}  // namespace lumi
