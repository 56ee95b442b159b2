/*
 * Checks the transition table of a lone SignalState, then runs commands mapped to the phases of a
 * small machine. When a phase signal fires, the mapped command has its members filled by type from
 * the injector and the signal's arguments, and then executes. The commands write to one shared
 * Journal, whose lines show what was carried and in which order.
 */
#include "platform/statemachine/SignalState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SmallMachine.h"
#include "platform/inject/SignalCommandMap.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

TEST(SignalStateTest, a_transition_table_keeps_definition_order_and_the_first_target_of_an_action) {
    SignalState s("idle");
    EXPECT_TRUE(s.defineTrans("@bet_spin", "@bet_spin"));
    EXPECT_TRUE(s.defineTrans("show_paylines", "show_paylines"));
    // The action already has a target, so the call returns false and the first target stays.
    EXPECT_FALSE(s.defineTrans("@bet_spin", "elsewhere"));
    EXPECT_EQ(s.targetOf("@bet_spin"), "@bet_spin");
    // The "@" is part of the action's name in this lookup.
    EXPECT_EQ(s.targetOf("bet_spin"), std::nullopt);
    ASSERT_EQ(s.transitions().size(), 2u);
    EXPECT_EQ(s.transitions()[1].action, "show_paylines");
    s.destroy();
    EXPECT_TRUE(s.transitions().empty());
}

struct Journal {
    std::vector<std::string> lines;
};

// Phase commands receive what the phase carries by its type.
struct EnteredCommand {
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(payload);
    }
    // -1 stands in the journal for a body that holds no integer.
    void execute() { journal->lines.push_back("entered with " + std::to_string(payload->body().asInteger().value_or(-1))); }
    std::shared_ptr<Journal> journal;
    std::shared_ptr<StatePayload> payload;
};

struct CancelledCommand {
    void inject(Injector& in) {
        in.fill(journal);
        in.fill(reason);
        in.fill(payload);
    }
    void execute() { journal->lines.push_back("cancelled: " + reason + (payload->hasBody() ? " with body" : "")); }
    std::shared_ptr<Journal> journal;
    std::string reason;
    std::shared_ptr<StatePayload> payload;
};

// A guard command that cancels through the controller it is given.
struct BrokeGuardCommand {
    void inject(Injector& in) { in.fill(controller); }
    void execute() { controller->cancel("not_enough_chips", Value(true)); }
    std::shared_ptr<TransitionController> controller;
};

TEST(SignalStateTest, commands_mapped_to_phases_receive_the_payload_and_the_reason_by_type) {
    SmallMachine m;
    auto injector = Injector::create();
    auto journal = std::make_shared<Journal>();
    injector->mapInstance(journal);
    // The guard command has to cancel on the controller that runs this machine, so that very
    // object is mapped.
    injector->mapInstance(m.controller);
    SignalCommandMap map(injector);
    EXPECT_EQ(map.mapSignal<EnteredCommand>(m.c().entered()), CommandMapResult::Mapped);
    EXPECT_EQ(map.mapSignal<CancelledCommand>(m.c().cancelled()), CommandMapResult::Mapped);
    // The guard belongs to d, the state to be entered, while the cancellation is heard on c, the
    // state that would be left.
    EXPECT_EQ(map.mapSignal<BrokeGuardCommand>(m.d().enteringGuard()), CommandMapResult::Mapped);

    m.action("c", Value(7));
    // The guard of d cancels this step, so c stays current; the reason and the body given to
    // cancel() reach the second journal line.
    m.action("d");
    EXPECT_EQ(m.current(), "c");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"entered with 7", "cancelled: not_enough_chips with body"}));
}

}  // namespace
