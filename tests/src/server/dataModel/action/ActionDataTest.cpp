/*
 * Checks the order in which queued actions leave, the text they print, and how a game record's
 * action list is mapped to concrete classes. The order rests on the timestamp first and the
 * revision second, and the same timestamp doubles as the queue priority. The mapping case
 * registers the classes, gives the context a trace sink and then maps a whole game, so that both
 * the built actions and the report of an unknown one can be checked.
 */
#include "server/dataModel/action/ActionData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error/ITraceSink.h"
#include "core/record/ClassRegistry.h"
#include "core/util/PriorityQueue.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/BaseGameData.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"
#include "src/server/support/ActionFixtures.h"

using namespace lumi;
using namespace lumi::action_fixtures;

namespace {

// The two values that decide an action's place in the queue. The defaulted equality lets whole
// vectors of keys be compared in one expectation.
struct Key {
    double timestamp;
    int32_t revision;
    bool operator==(const Key&) const = default;
};

// Queues one action for each key in the given order, then drains the queue and returns the keys as
// they come out. The drain ends when dequeue gives a null pointer, which marks the empty queue.
std::vector<Key> leaveOrder(const std::vector<Key>& arrivals) {
    PriorityQueue<ActionData> queue;
    for (const Key& k : arrivals) queue.enqueue(actionAt(k.timestamp, k.revision));
    std::vector<Key> out;
    while (auto a = queue.dequeue()) out.push_back({a->timestamp.ms, a->revision});
    return out;
}

// Keeps the traced lines for later inspection. Each line arrives as a view, so it is copied into a
// string that outlives the call.
class Trace : public ITraceSink {
public:
    void trace(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

}  // namespace

TEST(ActionDataTest, actions_leave_by_timestamp_then_by_revision) {
    EXPECT_EQ(leaveOrder({{3, 0}, {1, 0}, {2, 0}}), (std::vector<Key>{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(leaveOrder({{10, 3}, {5, 2}, {5, 1}}), (std::vector<Key>{{5, 1}, {5, 2}, {10, 3}}));
    // Timestamp 4 leaves first despite its revision of 20, because revisions are compared just
    // between equal timestamps; the three actions at 5 then follow as 1, 3, 9.
    EXPECT_EQ(leaveOrder({{5, 9}, {5, 1}, {4, 20}, {5, 3}}), (std::vector<Key>{{4, 20}, {5, 1}, {5, 3}, {5, 9}}));

    struct Row {
        Key self, other;
        int32_t result;
    };
    // A result of 1 means that this action goes before the other, the reverse of the usual
    // comparison sign: timestamp 1 against 2 gives 1. With equal timestamps the lower revision
    // gets the 1, and equal keys give 0.
    const Row rows[] = {{{1, 5}, {2, 0}, 1}, {{2, 0}, {1, 5}, -1}, {{3, 1}, {3, 2}, 1}, {{3, 2}, {3, 1}, -1}, {{3, 2}, {3, 2}, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(actionAt(r.self.timestamp, r.self.revision)->compareTo(*actionAt(r.other.timestamp, r.other.revision)),
                  r.result)
            << r.self.timestamp << "/" << r.self.revision;
    }
}

TEST(ActionDataTest, priority_is_the_timestamp_in_milliseconds_both_ways) {
    auto action = actionAt(1700000000123.0, 1);
    EXPECT_EQ(action->priority(), 1700000000123.0);
    EXPECT_EQ(action->timestampAsNumber(), 1700000000123.0);
    // Setting the priority writes the timestamp itself, so a queue that changes a priority also
    // moves the action in time.
    action->setPriority(42);
    EXPECT_EQ(action->timestamp, Date{42});
    EXPECT_EQ(action->timestampAsNumber(), 42);
}

TEST(ActionDataTest, names_and_text_forms) {
    auto base = actionAt(0, 7);
    // The base form has a trailing space after the revision, and toString puts the parameters in
    // brackets straight after it.
    EXPECT_EQ(base->action(), "ActionData r7 ");
    EXPECT_EQ(base->params(), "");
    EXPECT_EQ(base->toString(), "ActionData r7 ()");
    EXPECT_EQ(base->timeOut(), 8000);

    auto shuffle = actionAt<ShuffleAction>(0, 12);
    EXPECT_EQ(shuffle->action(), "ShuffleAction r12 ");

    auto spin = actionAt<SpinAction>(0, 3);
    spin->bet = 100;
    spin->lines = 20;
    // A spin overrides the name without revision or trailing space, so its text differs from the
    // base form in more than the parameters.
    EXPECT_EQ(spin->action(), "SpinAction");
    EXPECT_EQ(spin->toString(), "SpinAction(bet 100 lines 20)");
}

TEST(ActionDataTest, a_game_record_builds_each_action_as_the_class_its_type_names_in_the_action_package) {
    ClassRegistry registry;
    // The types named in the data can be built just from what is registered here, which is why
    // UnknownAction finds no class below.
    registry.add<BaseGameData, ActionData, SpinAction, ShuffleAction>();
    SerializationContext context;
    Trace trace;
    context.setRegistry(registry);
    context.setTraceSink(trace);
    Serialization mapper(context, false, true, false);

    auto action = [](std::vector<std::pair<std::string, Value>> members) {
        auto o = Object::make();
        for (auto& [k, v] : members) o->set(k, v);
        return Value(o);
    };
    auto game = Object::make();
    game->set("id", Value(77));
    game->set("revision", Value(9));
    // The first type is a bare name and the second has a foreign package in front; both are
    // reduced to the short name and looked up in the action package.
    game->set("actions", Value(Array::make({
                             action({{"type", Value("SpinAction")}, {"revision", Value(8)}, {"timestamp", Value(1000.0)}, {"bet", Value(5)}}),
                             action({{"type", Value("com.server.game.ShuffleAction")}, {"revision", Value(9)}}),
                             action({{"type", Value("UnknownAction")}, {"revision", Value(9)}}),
                         })));

    auto data = mapper.fromObjectAs<BaseGameData>(Value(game));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->id, 77);
    EXPECT_EQ(data->revision, 9);
    // Three entries went in and two came out: the unknown one is dropped without leaving a null,
    // and the game around it is still built.
    ASSERT_EQ(data->actions.size(), 2u);
    auto spin = std::dynamic_pointer_cast<SpinAction>(data->actions[0]);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->bet, 5);
    EXPECT_EQ(spin->revision, 8);
    EXPECT_EQ(spin->timestamp, Date{1000});
    EXPECT_NE(std::dynamic_pointer_cast<ShuffleAction>(data->actions[1]), nullptr);
    bool reported = false;
    // The trace holds the full name that was looked up, which shows the package put in front of
    // the short type.
    for (const auto& line : trace.lines) reported = reported || line.find("dataModel.action.UnknownAction") != std::string::npos;
    EXPECT_TRUE(reported);
}
