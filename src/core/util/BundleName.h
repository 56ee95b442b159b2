#pragma once

#include <string_view>

namespace lumi {

// Bundle names made from downloaded data (a table's theme, a machine's theme type, a pop-up's
// name) become asset paths: only a name of ASCII letters, digits, "_" and "-" is taken, so
// that no such text can leave its folder or name another kind of file.
class BundleName {
public:
    // Not empty, and nothing but letters, digits, "_" and "-".
    static bool isSafe(std::string_view name);
};

}  // namespace lumi
