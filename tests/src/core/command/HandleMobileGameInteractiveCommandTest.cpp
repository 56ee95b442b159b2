/*
 * Checks that the command does its work on the first dispatch and that a repeat has no further
 * effect. The guard against repeating lives in class state rather than in the command object, so
 * each test runs two separate instances and calls resetClassState before and after. The current
 * error manager and the preloader tracker are process-wide as well and are put back at the end,
 * since a later test in the same program would otherwise meet their leftovers.
 */
#include "core/command/HandleMobileGameInteractiveCommand.h"

#include <gtest/gtest.h>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/service/AppLovinV4VCService.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

// Never passed to the command: being alive while execute runs is enough for the sample to arrive
// here, so it has to be constructed before the first dispatch.
class Samples : public IStatsController {
public:
    void event(const Counter& counter, double value, double, bool, double sampleRate) override {
        events.push_back({counter, value, sampleRate});
    }
    // Fixed, so the value of the recorded sample can be compared exactly.
    double elapsedSinceLaunch() const override { return 1234; }
    void setStartTime(double) override {}
    double latency() const override { return 0; }

    struct Event {
        Counter counter;
        double value, sampleRate;
    };
    std::vector<Event> events;
};

TEST(HandleMobileGameInteractiveCommandTest, the_first_dispatch_marks_the_run_interactive_and_removes_the_splash) {
    HandleMobileGameInteractiveCommand::resetClassState();
    ErrorManager::setCurrent(std::make_shared<ErrorManager>());
    PreloaderProgressTracker& boot = PreloaderProgressTracker::instance();
    boot.reset();
    int kills = 0;
    boot.setKillPreloaderFunction([&] { ++kills; });
    Samples stats;

    HandleMobileGameInteractiveCommand().execute();
    HandleMobileGameInteractiveCommand().execute();

    EXPECT_TRUE(ErrorManager::current().isInteractive());
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(boot.currentProgress(), 1);
    ASSERT_EQ(stats.events.size(), 1u);
    EXPECT_EQ(stats.events[0].counter, Counter("Load", "interactive"));
    EXPECT_EQ(stats.events[0].value, 1234);
    EXPECT_EQ(stats.events[0].sampleRate, 1);

    boot.reset();
    ErrorManager::setCurrent(nullptr);
    HandleMobileGameInteractiveCommand::resetClassState();
}

// The device's video-for-currency stub, counting the instances made.
class CountedV4VC : public AppLovinV4VCService {
public:
    CountedV4VC() { ++made; }
    static inline int made = 0;
};

TEST(HandleMobileGameInteractiveCommandTest, the_first_dispatch_makes_the_video_for_currency_service_once) {
    HandleMobileGameInteractiveCommand::resetClassState();
    ErrorManager::setCurrent(std::make_shared<ErrorManager>());
    PreloaderProgressTracker::instance().reset();
    auto injector = Injector::create();
    injector->mapSingleton<IV4VCService, CountedV4VC>();
    CountedV4VC::made = 0;
    for (int i = 0; i < 2; ++i) {
        HandleMobileGameInteractiveCommand command;
        command.inject(*injector);
        // Round 0 expects 0 after the injection and 1 after execute; round 1 expects 1 both times,
        // as the count carries over and the repeat makes no second service.
        EXPECT_EQ(CountedV4VC::made, i) << "not made by the injection";
        command.execute();
        EXPECT_EQ(CountedV4VC::made, 1);
    }
    // The stub never has a video and never calls back.
    auto v4vc = injector->get<IV4VCService>();
    bool called = false;
    v4vc->displayVideo("chips", [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(v4vc->isVideoAvailable("chips"));
    EXPECT_FALSE(v4vc->isGrantApproved());
    EXPECT_TRUE(v4vc->serviceAvailable());

    PreloaderProgressTracker::instance().reset();
    ErrorManager::setCurrent(nullptr);
    HandleMobileGameInteractiveCommand::resetClassState();
}

}  // namespace
}  // namespace lumi
