/*
 * Drives a Boost.MSM machine round four stations and counts the listener calls this makes. The
 * constructor fills the listener slots with lambdas that bump one shared counter, hands the slots
 * to the ring and starts it; run() then sends one Next per action. Each Next passes the guard, the
 * exit of the old station and the entry of the new one, eight calls in total.
 */
#include "BoostMsmRing.h"

#include <array>
#include <functional>

#include <boost/msm/back/state_machine.hpp>
#include <boost/msm/front/functor_row.hpp>
#include <boost/msm/front/state_machine_def.hpp>

namespace {

namespace msm = boost::msm;
namespace mpl = boost::mpl;

struct Next {};

struct Listeners {
    std::array<std::function<void()>, 2> exitingGuard, enteringGuard, tearDown, entered;
};

struct RingDef : msm::front::state_machine_def<RingDef> {
    Listeners* listeners = nullptr;

    template <int N>
    struct Station : msm::front::state<> {
        template <class Event, class Fsm>
        void on_entry(const Event&, Fsm& fsm) {
            for (auto& f : fsm.listeners->entered) f();
        }
        template <class Event, class Fsm>
        void on_exit(const Event&, Fsm& fsm) {
            for (auto& f : fsm.listeners->tearDown) f();
        }
    };
    // Both guards of a transition in one: the exit side and the entry side.
    struct Guards {
        template <class Event, class Fsm, class Source, class Target>
        bool operator()(const Event&, Fsm& fsm, Source&, Target&) {
            for (auto& f : fsm.listeners->exitingGuard) f();
            for (auto& f : fsm.listeners->enteringGuard) f();
            // Accepts every move, whatever the listeners did, so the ring advances on each Next.
            return true;
        }
    };
    using initial_state = Station<0>;
    using none = msm::front::none;
    struct transition_table : mpl::vector<msm::front::Row<Station<0>, Next, Station<1>, none, Guards>,
                                          msm::front::Row<Station<1>, Next, Station<2>, none, Guards>,
                                          msm::front::Row<Station<2>, Next, Station<3>, none, Guards>,
                                          msm::front::Row<Station<3>, Next, Station<0>, none, Guards>> {};
    template <class Fsm, class Event>
    void no_transition(const Event&, Fsm&, int) {}
};

}  // namespace

struct BoostMsmRing::Machine {
    std::int64_t calls = 0;
    Listeners listeners;
    msm::back::state_machine<RingDef> ring;
};

BoostMsmRing::BoostMsmRing() : machine_(std::make_unique<Machine>()) {
    Machine& m = *machine_;
    for (auto* list : {&m.listeners.exitingGuard, &m.listeners.enteringGuard, &m.listeners.tearDown, &m.listeners.entered}) {
        for (auto& f : *list) f = [&m] { ++m.calls; };
    }
    // Must come before start(), which enters Station<0>: its on_entry follows this pointer, null
    // until now. That entry already runs two listeners, so calls() is 2 before the first run() and
    // 26 after run(3).
    m.ring.listeners = &m.listeners;
    m.ring.start();
}

// Defaulted here, where Machine is complete, since unique_ptr needs the full type to delete it.
BoostMsmRing::~BoostMsmRing() = default;

void BoostMsmRing::run(int actions) {
    for (int i = 0; i < actions; ++i) machine_->ring.process_event(Next{});
}

std::int64_t BoostMsmRing::calls() const { return machine_->calls; }
