#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileResult.h"

namespace lumi {

// File bytes as UTF-8 text: a leading byte-order mark is dropped; bytes that are not UTF-8
// give a BadText error naming the file.
FileResult<std::string> textFromBytes(const std::vector<uint8_t>& bytes, std::string_view name);

}  // namespace lumi
