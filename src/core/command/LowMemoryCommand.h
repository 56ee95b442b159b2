#pragma once

#include <memory>
#include <string>

namespace lumi {

class ConsoleModel;
class IStatsController;
class Injector;

// Runs when the device reports low memory (the amount in bytes, as text): records
// ("LowMemory", "DeviceWarning", "device", <device string>) with the amount as value and
// writes a console warning with the amount in megabytes.
class LowMemoryCommand {
public:
    void inject(Injector& injector);
    void execute();

    // "Mem: <megabytes> MB": one decimal below 100, none from 100 on.
    static std::string describe(double bytes);

private:
    std::string amount_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<ConsoleModel> console_;
};

}  // namespace lumi
