#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lumi {

// The runtime's developer trace: lines for whoever watches the program run, never shown to
// players and never sent anywhere. Standard error by default; a test or a developer console
// replaces the sink. What is written here must never hold a stored value, a token, a password
// or a session id: the trace is as readable as a log file.
class DebugTrace {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Installs a sink and returns the one it replaces; an empty sink restores standard error.
    static Sink setSink(Sink sink);
};

}  // namespace lumi
