#pragma once

#include <string>
#include <unordered_map>

namespace lumi {

// Source key to target field name for source objects whose keys hold a "." (which never names
// a field); a key mapped to the empty text is skipped.
using FieldRenaming = std::unordered_map<std::string, std::string>;

}  // namespace lumi
