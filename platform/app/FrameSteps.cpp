/*
 * Keeps the steps of a frame in one vector sorted by phase and runs them from a copy. Each entry
 * is shared with the Connection that add returns, so disconnecting only clears a flag and the
 * entry leaves the vector when the next run begins. Whether a phase belongs to the display list
 * decides both if it is skipped while rendering is stopped and which of the two durations its
 * steps receive.
 */
#include "platform/app/FrameSteps.h"

#include <algorithm>

#include "platform/error/UncaughtErrors.h"

namespace lumi {

std::string_view framePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "input";
        case FramePhase::Network: return "network";
        case FramePhase::EnterFrame: return "enterFrame";
        case FramePhase::Timers: return "timers";
        case FramePhase::Clock: return "clock";
        case FramePhase::Tweens: return "tweens";
        case FramePhase::Validation: return "validation";
        case FramePhase::Render: return "render";
        case FramePhase::Destruction: return "destruction";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

bool framePhaseRunsWhileStopped(FramePhase phase) {
    switch (phase) {
        case FramePhase::EnterFrame:
        case FramePhase::Clock:
        case FramePhase::Tweens:
        case FramePhase::Validation:
        case FramePhase::Render: return false;
        // Input, Network, Timers and Destruction end up here, and so would a new phase that is not
        // listed above.
        default: return true;
    }
}

struct FrameSteps::Entry : Connection::Body {
    FramePhase phase;
    std::string name;
    Step step;
    bool active = true;
    void disconnect() override { active = false; }
    bool connected() const override { return active; }
};

FrameSteps::~FrameSteps() {
    // Connections can outlive the list, and clearing the flag makes them report themselves as
    // disconnected.
    for (auto& e : entries_) e->active = false;
}

Connection FrameSteps::add(FramePhase phase, std::string name, Step step) {
    auto e = std::make_shared<Entry>();
    e->phase = phase;
    e->name = std::move(name);
    e->step = std::move(step);
    // Keep phase order; within a phase, the order added.
    auto at = std::upper_bound(entries_.begin(), entries_.end(), phase,
                               [](FramePhase p, const std::shared_ptr<Entry>& x) { return p < x->phase; });
    // The position found is the first entry of a later phase: with Input, Timers and Render
    // present, another Timers step lands just before Render.
    entries_.insert(at, e);
    return Connection(e);
}

void FrameSteps::run(double seconds, double displaySeconds, bool rendering) {
    std::erase_if(entries_, [](const auto& e) { return !e->active; });
    // The list as it stands now: steps added while it runs wait for the next frame.
    std::vector<std::shared_ptr<Entry>> steps = entries_;
    for (auto& e : steps) {
        // An earlier step of this same frame may have disconnected this one, which the copy still
        // holds.
        if (!e->active) continue;
        bool display = !framePhaseRunsWhileStopped(e->phase);
        if (display && !rendering) continue;
        double s = display ? displaySeconds : seconds;
        UncaughtErrors::runGuarded([&] { e->step(s); });
    }
}

std::vector<std::string> FrameSteps::describe() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e->active) out.push_back(std::string(framePhaseName(e->phase)) + ":" + e->name);
    return out;
}

}  // namespace lumi
