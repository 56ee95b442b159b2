#pragma once

namespace lumi {

// Raised while a session restart tears the screens down and reloads, from its arrival until
// it is ready; screens read it to skip work that only a live session needs. Class-wide.
class GameIsRestarting {
public:
    static bool value() { return flag(); }
    static void set(bool restarting) { flag() = restarting; }

private:
    static bool& flag() {
        static bool restarting = false;
        return restarting;
    }
};

}  // namespace lumi
