#pragma once

#include <string>
#include <string_view>

#include "platform/files/FileResult.h"

namespace lumi {

// Names handed in from outside (bundle names, manifest entries) are confined to their
// folder: a name is one or more "/"-separated segments, none empty, "." or "..", with no
// leading "/", no backslash and no NUL. Anything else is refused with a BadName error.
FileResult<std::string> checkRelativePath(std::string_view name);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace lumi
