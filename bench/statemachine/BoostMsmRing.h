#pragma once

#include <cstdint>
#include <memory>

// A ring of four states in Boost.MSM, with two std::function listeners on each of the guard,
// exit and entry points of a transition, as the signal-driven machine's benchmark has per
// phase. Its own translation unit: Boost 1.74's MSM only compiles as C++17.
class BoostMsmRing {
public:
    BoostMsmRing();
    ~BoostMsmRing();
    BoostMsmRing(const BoostMsmRing&) = delete;
    BoostMsmRing& operator=(const BoostMsmRing&) = delete;

    // Moves to the next state `actions` times.
    void run(int actions);
    std::int64_t calls() const;

private:
    struct Machine;
    std::unique_ptr<Machine> machine_;
};
