#include "core/service/MobileFacebookService.h"

#include <gtest/gtest.h>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/inject/Injector.h"
#include "platform/time/FakeClock.h"

namespace lumi {
namespace {

TEST(MobileFacebookServiceTest, without_the_networks_app_init_and_login_fail_on_the_next_frame) {
    FakeClock clock;
    auto frames = std::make_shared<FrameClock>();
    auto in = Injector::create();
    in->mapInstance(std::make_shared<ProcessManager>(frames, clock));
    auto facebook = in->instantiate<MobileFacebookService>();
    std::vector<std::string> heard;
    facebook->init([&] { heard.push_back("init ok"); }, [&] { heard.push_back("init failed"); });
    facebook->login([&] { heard.push_back("login ok"); }, [&] { heard.push_back("login failed"); });
    EXPECT_TRUE(heard.empty());
    frames->advanceTime(1.0 / 60);
    EXPECT_EQ(heard, (std::vector<std::string>{"init failed", "login failed"}));
    EXPECT_FALSE(facebook->accessToken());
    EXPECT_FALSE(facebook->userId());
}

}  // namespace
}  // namespace lumi
