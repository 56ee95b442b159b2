#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi::json {

// Where and why a text failed to parse.
//   offset  the byte offset of the failing character (the text's length when it ended early)
//   line    1 + the number of line breaks before it (LF, CR LF and a lone CR each count once)
//   column  its position in that line, counted in characters from 1
struct ParseError {
    std::string message;
    std::size_t offset = 0;
    std::size_t line = 1;
    std::size_t column = 1;
};

struct ParseOptions {
    // Read the text exactly as given, from its first byte: a leading UTF-8 byte-order mark is
    // an error at offset 0. Without it a byte-order mark is skipped, as files saved by some
    // editors start with one. The grammar is RFC 8259 in both modes: no comments, no trailing
    // commas, no NaN, exactly one value.
    bool strict = false;
};

struct ParseResult {
    Value value;  // undefined when parsing failed
    std::optional<ParseError> error;
    bool ok() const { return !error; }
};

// Containers nested deeper than this fail with an error rather than exhausting the stack of
// whoever walks the result.
inline constexpr std::size_t maxDepth = 512;

// Parses one JSON text (UTF-8) into a Value:
// - objects keep their members in arrival order; of duplicate keys the last value wins, kept in
//   the place of the first, as JavaScript's JSON.parse does;
// - a number written as an integer that fits 64 bits is an Integer, any other number a Double
//   (so 2^63 and beyond lose precision; -0 is the Double -0.0); a number beyond the range of a
//   double is an error;
// - strings are checked to be well-formed UTF-8, and an escaped lone surrogate (\ud800 not
//   followed by its pair), which UTF-8 cannot hold, is an error.
ParseResult parse(std::string_view text, const ParseOptions& options = {});
ParseResult parse(std::span<const uint8_t> bytes, const ParseOptions& options = {});

// Turns the tagged form the writer produces with WriteOptions::tagged back into typed values,
// in place where it can (the containers of `value` are changed): an object's string member
// "_type" becomes its class name, {"_bytes": base64} a byte array and {"_date": ms} a date.
// {"_ref": true}, which marks where a cycle closed without saying where it led, stays as it is.
Value readTagged(const Value& value);

// Standard base64 with padding; empty on any other character or a wrong length.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);
// The six bits of one character of the standard base64 alphabet; -1 for any other ("=" too).
int base64Sextet(char c);

}  // namespace lumi::json
