#pragma once

#include <string>
#include <string_view>

#include "platform/device/IProcessLauncher.h"

namespace lumi {

// Opens an address in the system's browser. Only http and https addresses with a host are
// opened (no file:, javascript: or custom schemes from a server's answer), with no spaces or
// control characters; the address is handed to the opener program as one argument.
class SystemBrowser {
public:
    explicit SystemBrowser(IProcessLauncher& launcher, std::string opener = "xdg-open")
        : launcher_(launcher), opener_(std::move(opener)) {}

    struct Result {
        bool ok = false;
        std::string error;  // why not, when not ok
    };
    Result open(std::string_view url);

    static bool isOpenable(std::string_view url);

private:
    IProcessLauncher& launcher_;
    std::string opener_;
};

}  // namespace lumi
