#pragma once

#include <cstddef>
#include <string_view>

#include "platform/json/JsonReader.h"

namespace lumi::json {

// Strings up to this many bytes are shared through a reader's pool: kinds, labels and file
// names repeat across records, longer texts rarely do and are not worth the lookup.
inline constexpr std::size_t pooledStringLength = 32;

// Reads a text through RapidJSON's checking reader into the tree parse() describes, or says
// what is wrong and where: every error message, offset, line and column comes from here.
ParseResult parseChecked(std::string_view text, const ParseOptions& options);

}  // namespace lumi::json
