#pragma once

#include <string>

namespace lumi {

// What an action came to.
struct TransitionResult {
    enum class Kind {
        Done,              // the target is current and its entered phase has run
        Cancelled,         // a guard cancelled; reason holds why; nothing changed
        Queued,            // asked for during a transition; runs when that one has ended
        NoSuchTransition,  // the current state defines no such action
        NoSuchState,       // the action leads to a state the machine does not have
        EmptyReturnStack,  // "RETURN" with no state to return to
        NoCurrentState,    // the machine is not built yet, or destroyed
        Stopped,           // the machine was destroyed while the transition ran
    };

    Kind kind = Kind::Done;
    std::string reason;

    bool done() const { return kind == Kind::Done; }
    bool operator==(const TransitionResult&) const = default;

    static const char* kindName(Kind kind) {
        switch (kind) {
            case Kind::Done: return "done";
            case Kind::Cancelled: return "cancelled";
            case Kind::Queued: return "queued";
            case Kind::NoSuchTransition: return "no such transition";
            case Kind::NoSuchState: return "no such state";
            case Kind::EmptyReturnStack: return "empty return stack";
            case Kind::NoCurrentState: return "no current state";
            case Kind::Stopped: return "stopped";
        }
        return "unknown";
    }
};

}  // namespace lumi
