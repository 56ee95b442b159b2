#pragma once

namespace lumi {

// The five moments of a state at which its signals fire. Their names are the keys under which
// a state definition lists the commands of each phase.
enum class StatePhase {
    Entered,
    EnteringGuard,
    ExitingGuard,
    TearDown,
    Cancelled,
};

inline const char* statePhaseName(StatePhase phase) {
    switch (phase) {
        case StatePhase::Entered: return "entered";
        case StatePhase::EnteringGuard: return "enteringGuard";
        case StatePhase::ExitingGuard: return "exitingGuard";
        case StatePhase::TearDown: return "tearDown";
        case StatePhase::Cancelled: return "cancelled";
    }
    return "unknown";
}

}  // namespace lumi
