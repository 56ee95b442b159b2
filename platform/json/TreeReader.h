#pragma once

#include <optional>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi::json {

// Reads a JSON text straight into a Value tree: one pass over the caller's bytes, with no copy
// of the text and no events, each container made once at its size. It reads the grammar,
// numbers, escapes and UTF-8 as parse() describes them and builds the tree the checked reader
// builds, names and short strings shared the same way. What it does not do is say why a text
// fails: for a text with any error (or nesting past maxDepth) it gives nothing, and the
// checked reader reads that text again to word and place the error.
class TreeReader {
public:
    // `text` without its byte-order mark.
    static std::optional<Value> read(std::string_view text);
};

}  // namespace lumi::json
