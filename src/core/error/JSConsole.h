#pragma once

#include <string_view>

namespace lumi {

// Diagnostic lines for the developer trace, each marked as coming from here.
class JSConsole {
public:
    // Writes "[JSConsole] " and the message. (A host page's console, which some runtimes
    // offer, does not exist on a device.)
    static void log(std::string_view message);
};

}  // namespace lumi
