/*
 * Drives player events through two queues wired as in the application. `PlayerEventModel` holds a
 * batch until processing starts, then hands a plain event to the command bound under its name and
 * moves a delayed one to `DelayedEventsModel`. There it waits for a release whose flags share a
 * bit with its own, and its command runs. The commands report through the file-level `handled` and
 * obey `refuse`, which the fixture resets for each test.
 */
#include "core/model/DelayedEventsModel.h"

#include <gtest/gtest.h>

#include "core/command/BaseDelayedEventCommand.h"
#include "core/command/NamedSignalCommandMap.h"
#include "core/command/ProcessDelayedEventsCommand.h"
#include "core/command/ProcessPlayerEventsCommand.h"
#include "core/dataModel/event/IDelayedEvent.h"
#include "core/dataModel/event/PlayerEvent.h"
#include "core/model/PlayerEventModel.h"
#include "core/record/RecordClass.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DelayedEventCommandSignal.h"
#include "core/signals/PlayerEventCommandSignal.h"
#include "core/signals/ProcessDelayedEventsCommandSignal.h"
#include "platform/error/Error.h"
#include "platform/error/UncaughtErrors.h"

using namespace lumi;

namespace {

// A delayed event of the tests, told apart by its label.
class WaitingEvent : public PlayerEvent, public IDelayedEvent {
    LUMI_RECORD(WaitingEvent)
    std::string label;
    // 903 is 512 + 256 + 128 + 4 + 2 + 1, so by default an event answers to those six moments and
    // not to 8, 16, 32 or 64.
    uint32_t flags = 903;
    // This name selects the command, so it has to equal the name given to `mapSignalClass`.
    // `UnboundEvent` inherits the method but reports its own type, which is why no command is
    // found for it.
    std::string delayedEventName() const override { return eventType(); }
    uint32_t delayedEventTypeFlag() const override { return flags; }
};

// Another kind, whose name no command is bound under.
class UnboundEvent : public WaitingEvent {
    LUMI_RECORD(UnboundEvent)
};

// A player event that does not wait.
class PlainEvent : public PlayerEvent {
    LUMI_RECORD(PlainEvent)
    std::string label;
};

}  // namespace

const ClassInfo& WaitingEvent::classInfo() {
    static const ClassInfo info = RecordClass<WaitingEvent>("dataModel.event.WaitingEvent")
                                      .extends<PlayerEvent>()
                                      .implements(IDelayedEvent::classInfo())
                                      .build();
    return info;
}
const ClassInfo& UnboundEvent::classInfo() {
    static const ClassInfo info = RecordClass<UnboundEvent>("dataModel.event.UnboundEvent").extends<WaitingEvent>().build();
    return info;
}
const ClassInfo& PlainEvent::classInfo() {
    static const ClassInfo info = RecordClass<PlainEvent>("dataModel.event.PlainEvent").extends<PlayerEvent>().build();
    return info;
}

namespace {

// File-level because the command map creates the commands itself, leaving a test no object to
// inspect.
std::vector<std::string> handled;
bool refuse = false;

// Gives "?" for null as well as for another kind of event, so a failed lookup shows up as a wrong
// label instead of a null dereference.
std::string labelOf(const std::shared_ptr<IDelayedEvent>& e) {
    auto w = std::dynamic_pointer_cast<WaitingEvent>(e);
    return w ? w->label : "?";
}

struct WaitingEventCommand : BaseDelayedEventCommand {
protected:
    void check() override {
        // Throwing in `check()` keeps `run()` from being reached, so the label is not recorded and
        // the event stays queued.
        if (refuse) throw Error("not now");
    }
    void run() override { handled.push_back(labelOf(event())); }
};

// Needs no command base class: the map works with `inject` and `execute` alone. The event is
// fetched from the injector under the name "PlayerEvent", and `execute` tolerates a null one.
struct PlainEventCommand {
    void inject(Injector& in) {
        Value v;
        in.fill(v, "PlayerEvent");
        event = v.asHost<PlainEvent>();
    }
    void execute() { handled.push_back("plain " + (event ? event->label : "?")); }
    std::shared_ptr<PlainEvent> event;
};

// The base context's wiring of the two models and their commands.
class DelayedEventsModelTest : public ::testing::Test {
protected:
    DelayedEventsModelTest() {
        // Both globals outlive a single test, so leftovers of the previous one have to go first.
        handled.clear();
        refuse = false;
        commands.mapSignalClass<BaseSignal, ProcessPlayerEventsCommand>("ProcessPlayerEventsSignal");
        auto release = commands.mapSignalClass<ProcessDelayedEventsCommandSignal, ProcessDelayedEventsCommand>();
        // Counts dispatches of the release signal, which lets a test tell "nothing was dispatched"
        // from "dispatched, but nothing matched".
        release->add([this](const ValueList&) { ++releases; });
        commands.mapSignalClass<DelayedEventCommandSignal, WaitingEventCommand>("WaitingEvent");
        commands.mapSignalClass<PlayerEventCommandSignal, PlainEventCommand>("PlainEvent");
        root->mapSingleton<PlayerEventModel>();
        root->mapSingleton<DelayedEventsModel>();
        // Fetched after both mappings are in place; as singletons, these are the same objects the
        // commands receive from `root`.
        playerEvents = root->get<PlayerEventModel>();
        delayed = root->get<DelayedEventsModel>();
        UncaughtErrors::setHook([this](const UncaughtError& e) { uncaught.push_back(e.message); });
    }
    // The hook captures `this`, so it must be removed before the fixture is gone; a later report
    // would otherwise write into a destroyed vector.
    ~DelayedEventsModelTest() override { UncaughtErrors::setHook({}); }

    static std::shared_ptr<WaitingEvent> waiting(std::string label, uint32_t flags = 903) {
        auto e = std::make_shared<WaitingEvent>();
        e->label = std::move(label);
        e->flags = flags;
        return e;
    }
    // Reads the labels in queue order without taking anything out.
    std::vector<std::string> queued() const {
        std::vector<std::string> out;
        for (const auto& e : delayed->queue()) out.push_back(labelOf(e));
        return out;
    }

    // Declared before `commands`, which is built from it: members are initialised in declaration
    // order.
    std::shared_ptr<Injector> root = Injector::create();
    NamedSignalCommandMap commands{root};
    std::shared_ptr<PlayerEventModel> playerEvents;
    std::shared_ptr<DelayedEventsModel> delayed;
    std::vector<std::string> uncaught;
    int releases = 0;
};

using Labels = std::vector<std::string>;

}  // namespace

TEST_F(DelayedEventsModelTest, events_wait_for_the_login_and_are_then_processed_in_arrival_order) {
    auto plain = std::make_shared<PlainEvent>();
    plain->label = "p";
    // Four entries go in and the null one is skipped, leaving three. Nothing reaches the delayed
    // queue before `startProcessingEvents()`.
    playerEvents->processPlayerEvents({waiting("a"), nullptr, plain, waiting("b")});
    EXPECT_EQ(delayed->size(), 0u);
    EXPECT_EQ(playerEvents->queue().size(), 3u) << "null entries are skipped";
    playerEvents->startProcessingEvents();
    EXPECT_FALSE(playerEvents->hasNextPlayerEvent());
    // Opening the queue sends "p" straight to its command, while "a" and "b" only move on to the
    // delayed queue.
    EXPECT_EQ(queued(), (Labels{"a", "b"}));
    EXPECT_EQ(handled, (Labels{"plain p"}));

    playerEvents->processPlayerEvents({waiting("c")});
    EXPECT_EQ(queued(), (Labels{"a", "b", "c"})) << "once open, each batch is processed at once";
    auto unboundPlain = std::make_shared<PlayerEvent>();
    playerEvents->processPlayerEvents({unboundPlain});
    EXPECT_FALSE(playerEvents->hasNextPlayerEvent()) << "an event of no bound kind is dropped";
}

TEST_F(DelayedEventsModelTest, a_release_hands_over_the_events_of_its_moment_oldest_first) {
    delayed->processDelayedEvents();
    EXPECT_EQ(releases, 0) << "an empty queue dispatches nothing";
    delayed->addDelayedEvent(waiting("a"));
    delayed->addDelayedEvent(waiting("b"));
    // 903 & 8 is 0, so neither event matches and both stay where they are.
    delayed->processDelayedEvents(DelayedEventsModel::FLAG_ONNONTOURNAMENTREELSSTOP);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(queued(), (Labels{"a", "b"}));
    // 903 & 2 is 2: one shared bit is enough to release an event.
    delayed->processDelayedEvents(DelayedEventsModel::FLAG_ONREELSSTOP);
    EXPECT_EQ(handled, (Labels{"a", "b"}));
    EXPECT_EQ(delayed->size(), 0u);

    // Each of the single bits is part of 903, and the last value is the full mask.
    for (uint32_t flags : {1u, 128u, 256u, 512u, 4294967295u}) {
        handled.clear();
        delayed->addDelayedEvent(waiting("x"));
        delayed->processDelayedEvents(flags);
        EXPECT_EQ(handled, (Labels{"x"})) << flags;
    }
    delayed->addDelayedEvent(waiting("y"));
    // Only bit 31 is set here, so a mask of 31 bits would leave this event behind.
    delayed->addDelayedEvent(waiting("top bit", 0x80000000u));
    handled.clear();
    delayed->processDelayedEvents();
    EXPECT_EQ(handled, (Labels{"y", "top bit"})) << "the default releases every moment, all 32 bits";
}

TEST_F(DelayedEventsModelTest, an_event_without_a_bound_command_is_dropped_and_the_release_goes_on) {
    auto unbound = std::make_shared<UnboundEvent>();
    unbound->label = "u";
    // Queued ahead of "a" on purpose: the missing command must neither block the events behind it
    // nor leave this one in the queue.
    delayed->addDelayedEvent(unbound);
    delayed->addDelayedEvent(waiting("a"));
    delayed->processDelayedEvents();
    EXPECT_EQ(handled, (Labels{"a"}));
    EXPECT_EQ(delayed->size(), 0u);
}

TEST_F(DelayedEventsModelTest, an_event_whose_command_fails_keeps_its_place_for_the_next_release) {
    delayed->addDelayedEvent(waiting("a"));
    delayed->addDelayedEvent(waiting("b"));
    refuse = true;
    // "a" fails and the release stops there. "b" would be refused too, so a second "not now" would
    // show that it had been tried.
    delayed->processDelayedEvents();
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(uncaught, (Labels{"not now"})) << "reported once: the release ends at the failure";
    EXPECT_EQ(queued(), (Labels{"a", "b"}));
    refuse = false;
    delayed->processDelayedEvents();
    EXPECT_EQ(handled, (Labels{"a", "b"}));
}

TEST_F(DelayedEventsModelTest, lookups_take_matching_events_and_leave_the_others_in_order) {
    delayed->addDelayedEvent(waiting("a", 1));
    delayed->addDelayedEvent(waiting("b", 2));
    delayed->addDelayedEvent(waiting("c", 3));
    // Mask 2 matches both "b" (2) and "c" (3); the older one is returned and removed.
    EXPECT_EQ(labelOf(delayed->getNextDelayedEvent(2)), "b");
    EXPECT_EQ(delayed->getNextDelayedEvent(8), nullptr);
    EXPECT_EQ(queued(), (Labels{"a", "c"}));
    // Lookup by class only peeks: "a" is returned and the size stays 2.
    EXPECT_EQ(labelOf(delayed->getDelayedEvent(WaitingEvent::classInfo())), "a");
    EXPECT_EQ(delayed->size(), 2u);
    EXPECT_EQ(delayed->getDelayedEvent(UnboundEvent::classInfo()), nullptr);
    // This variant takes the event out and runs its command at once, with no release and no flags
    // involved.
    EXPECT_EQ(labelOf(delayed->getDelayedEventAndProcess(WaitingEvent::classInfo())), "a");
    EXPECT_EQ(handled, (Labels{"a"}));
    EXPECT_EQ(queued(), (Labels{"c"}));
    EXPECT_EQ(delayed->getDelayedEventAndProcess(UnboundEvent::classInfo()), nullptr);
}

// The ten moments are the powers of two from 1 to 512, so they can be combined with a bitwise or;
// `ALL_FLAGS` sets all 32 bits.
TEST(DelayedEventsFlagsTest, the_moment_flags_are_the_bits_the_screens_name) {
    const std::pair<uint32_t, uint32_t> rows[] = {
        {DelayedEventsModel::FLAG_ONPURCHASE, 1},
        {DelayedEventsModel::FLAG_ONREELSSTOP, 2},
        {DelayedEventsModel::FLAG_ONTOURNAMENTWIN, 4},
        {DelayedEventsModel::FLAG_ONNONTOURNAMENTREELSSTOP, 8},
        {DelayedEventsModel::FLAG_ONENTERLOBBY, 16},
        {DelayedEventsModel::FLAG_ONNONTOURNAMENTSETTLE, 32},
        {DelayedEventsModel::FLAG_ONAWARD, 64},
        {DelayedEventsModel::FLAG_VIDEO_POKER, 128},
        {DelayedEventsModel::FLAG_BLACKJACK, 256},
        {DelayedEventsModel::FLAG_SWITCH_LOBBY, 512},
        {DelayedEventsModel::ALL_FLAGS, 4294967295u},
    };
    for (const auto& [flag, value] : rows) EXPECT_EQ(flag, value);
}
