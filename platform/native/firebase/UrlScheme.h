#pragma once

#include <optional>
#include <string_view>

namespace lumi {

// The scheme of an absolute URL: the letters, digits, "+", "-" and "." before the first ":",
// starting with a letter. None for a text without one ("open?x", ":x", "1a:b").
std::optional<std::string_view> urlScheme(std::string_view url);

}  // namespace lumi
