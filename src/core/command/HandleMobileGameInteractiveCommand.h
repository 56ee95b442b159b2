#pragma once

namespace lumi {

class Injector;

// Runs on "GameInteractiveSignal", raised by the first screen a player can use: the first
// time in a run it marks the application interactive for error reports, advances the boot
// progress, records ("Load", "interactive") with the milliseconds since launch, and calls the
// boot tracker's hook that removes the native splash. Later dispatches do nothing.
class HandleMobileGameInteractiveCommand {
public:
    void execute();
    // Back to "not interactive yet", for tests.
    static void resetClassState();
};

}  // namespace lumi
