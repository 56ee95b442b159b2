#pragma once

#include <functional>
#include <string_view>

namespace lumi::ui {

// Where the UI kit reports what it refused or could not do. Warnings (an unknown state name, a
// refused size) go to the developer trace; errors (a picture source the kit cannot use) also
// reach the uncaught-error hook, and through it the application's error reports. Nothing the
// kit reports ever throws. A test replaces the sink to read the reports.
class KitReport {
public:
    using Sink = std::function<void(std::string_view message, bool error)>;

    static void warning(std::string_view message);
    static void error(std::string_view message);
    // Installs a sink and returns the one it replaces; an empty sink restores the default.
    static Sink setSink(Sink sink);
};

}  // namespace lumi::ui
