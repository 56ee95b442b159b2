#pragma once

#include <functional>
#include <string_view>

namespace lumi {

// The runtime's debug log: lines for whoever watches the program run, never shown to players
// and never sent anywhere. Standard error unless a sink is installed (tests capture it; the
// application hands it to its developer trace).
class DebugLog {
public:
    using Sink = std::function<void(std::string_view line)>;

    static void write(std::string_view line);
    // Returns the sink it replaces; an empty sink restores standard error.
    static Sink setSink(Sink sink);
};

}  // namespace lumi
