#include "core/command/HandleMobileGameInteractiveCommand.h"

#include <gtest/gtest.h>

#include "core/controller/IStatsController.h"
#include "core/error/ErrorManager.h"
#include "core/util/PreloaderProgressTracker.h"

namespace lumi {
namespace {

class Samples : public IStatsController {
public:
    void event(const Counter& counter, double value, double, bool, double sampleRate) override {
        events.push_back({counter, value, sampleRate});
    }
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

}  // namespace
}  // namespace lumi
