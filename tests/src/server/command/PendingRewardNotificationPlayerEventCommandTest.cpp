/*
 * Checks how a queued reward notification ends up in the player's inbox. The fixture binds the
 * processing signal and the notification's own signal to their commands, so a call to
 * processDelayedEvents on the model runs the whole chain. What happened is read from the queue
 * length, the inbox, a count of "viral_requests_loaded" signals and the errors collected through
 * the uncaught-error hook. One test also covers the notification's names and how it is built from
 * JSON.
 */
#include "server/command/PendingRewardNotificationPlayerEventCommand.h"

#include <gtest/gtest.h>

#include "core/command/NamedSignalCommandMap.h"
#include "core/command/ProcessDelayedEventsCommand.h"
#include "core/model/DelayedEventsModel.h"
#include "core/signals/DelayedEventCommandSignal.h"
#include "core/signals/ProcessDelayedEventsCommandSignal.h"
#include "core/signals/ViralServiceSignal.h"
#include "platform/error/UncaughtErrors.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/event/PendingRewardNotification.h"
#include "server/model/PlayerModel.h"
#include "src/server/support/RecordMapping.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

class PendingRewardNotificationPlayerEventCommandTest : public ::testing::Test {
protected:
    PendingRewardNotificationPlayerEventCommandTest() {
        commands.mapSignalClass<ProcessDelayedEventsCommandSignal, ProcessDelayedEventsCommand>();
        // Bound under the text that delayedEventName returns for this notification; the two must
        // stay the same for the queued event to find its command.
        commands.mapSignalClass<DelayedEventCommandSignal, PendingRewardNotificationPlayerEventCommand>(
            "PendingRewardNotification");
        commands.instanceFor<ViralServiceSignal>("viral_requests_loaded")->add([this](const ValueList&) { ++loaded; });
        root->mapSingleton<DelayedEventsModel>();
        root->mapInstance(model);
        delayed = root->get<DelayedEventsModel>();
        UncaughtErrors::setHook([this](const UncaughtError& e) { uncaught.push_back(e.message); });
    }
    // The hook captures this fixture, so it has to be taken down before the fixture is gone.
    ~PendingRewardNotificationPlayerEventCommandTest() override { UncaughtErrors::setHook({}); }

    // Without a time the notification carries no reward at all, which is a different case from a
    // reward with a default time.
    static std::shared_ptr<PendingRewardNotification> notification(std::optional<double> created) {
        auto n = std::make_shared<PendingRewardNotification>();
        if (created) {
            n->pendingReward = std::make_shared<PendingReward>();
            n->pendingReward->created = Date{*created};
        }
        return n;
    }

    std::shared_ptr<Injector> root = Injector::create();
    NamedSignalCommandMap commands{root};
    std::shared_ptr<PlayerModel> model = std::make_shared<PlayerModel>();
    std::shared_ptr<DelayedEventsModel> delayed;
    std::vector<std::string> uncaught;
    int loaded = 0;
};

}  // namespace

TEST_F(PendingRewardNotificationPlayerEventCommandTest, a_notification_is_a_delayed_player_event_of_six_moments) {
    PendingRewardNotification n;
    EXPECT_EQ(n.eventType(), "PendingRewardNotification");
    EXPECT_EQ(n.delayedEventName(), "PendingRewardNotification");
    // 903 is 512 + 256 + 128 + 4 + 2 + 1: six bits, one for each moment at which the event may be
    // handled.
    EXPECT_EQ(n.delayedEventTypeFlag(), 903u);

    RecordMapping mapping;
    Serialization events(mapping.context, false, true, false);
    events.addDefaultPackage("dataModel.event");
    // The package in the JSON differs from the one registered above, yet both types resolve. The
    // reward is held through a PendingReward pointer, so the cast below checks that the type tag
    // chose the derived class.
    const Value built = events.fromObject(RecordMapping::json(R"({"_type": "com.vantrelgames.event.PendingRewardNotification",
        "pendingReward": {"_type": "com.vantrelgames.common.data.PrizeWheelPendingReward", "created": 5, "levelUp": true}})"));
    auto mapped = built.asHost<PendingRewardNotification>();
    ASSERT_TRUE(mapped);
    EXPECT_TRUE(std::dynamic_pointer_cast<PrizeWheelPendingReward>(mapped->pendingReward));
}

TEST_F(PendingRewardNotificationPlayerEventCommandTest, a_new_reward_goes_into_the_inbox_and_an_equal_one_is_consumed) {
    // The inbox starts with a reward created at 5. The later notification(5) builds a separate
    // object, so a match between the two cannot rest on the pointer.
    model->pendingRewards->push_back(notification(5)->pendingReward);
    delayed->addDelayedEvent(notification(7));
    delayed->addDelayedEvent(notification(5));
    delayed->addDelayedEvent(notification(std::nullopt));
    // The argument 2 is one of the bits in the notification's flag. All three events leave the
    // queue: 7 is added, 5 is already there and the last has no reward. The inbox therefore grows
    // from one to two.
    delayed->processDelayedEvents(2);
    EXPECT_EQ(delayed->size(), 0u);
    ASSERT_EQ(model->pendingRewards->size(), 2u);
    EXPECT_EQ(model->pendingRewards->at(1)->created, Date{7});
    EXPECT_EQ(loaded, 1) << "only the reward that was added tells the views";
    EXPECT_TRUE(uncaught.empty());
}

TEST_F(PendingRewardNotificationPlayerEventCommandTest, without_a_player_model_or_its_inbox_the_notification_stays_queued) {
    struct Row {
        bool withModel;
        const char* error;
    };
    const Row rows[] = {{false, "_playerModel is null"}, {true, "_playerModel.pendingRewards is null"}};
    for (const Row& row : rows) {
        uncaught.clear();
        // A new injector and command map for each row keep the fixture's usable player model out
        // of reach. The errors still arrive in the fixture's list, because the hook is global.
        auto scope = Injector::create();
        NamedSignalCommandMap scoped{scope};
        scoped.mapSignalClass<ProcessDelayedEventsCommandSignal, ProcessDelayedEventsCommand>();
        scoped.mapSignalClass<DelayedEventCommandSignal, PendingRewardNotificationPlayerEventCommand>(
            "PendingRewardNotification");
        scope->mapSingleton<DelayedEventsModel>();
        auto lonely = std::make_shared<PlayerModel>();
        lonely->pendingRewards.reset();
        // The row without a model binds PlayerModel to null explicitly instead of leaving it
        // unbound.
        if (row.withModel) scope->mapInstance(lonely);
        else scope->mapInstance<PlayerModel>(nullptr);
        auto queue = scope->get<DelayedEventsModel>();
        auto first = notification(7);
        queue->addDelayedEvent(first);
        queue->addDelayedEvent(notification(8));
        queue->processDelayedEvents();
        // Two events are waiting but one error is expected: the run stops at the first failure and
        // does not try the second event. Both stay queued in their old order, so a later run can
        // take them up again.
        EXPECT_EQ(uncaught, (std::vector<std::string>{row.error}));
        ASSERT_EQ(queue->size(), 2u) << row.error;
        EXPECT_EQ(queue->queue().front(), first) << "kept in its place";
    }
}
