/*
 * Starts a device-like context with the social bindings and checks what the injector then hands
 * out: which classes stand behind the service interfaces, which are single instances, and what
 * happens without the SDKs or the bindings. Binders are only registered at first and run during
 * startup, so everything a test wants bound that way has to be added before `startup()`. The
 * injector is queried after startup and two frames.
 */
#include "social/context/SocialStartupBindings.h"

#include "src/core/context/SceneGameContextFixture.h"

#include "core/record/ClassRegistry.h"
#include "core/service/IFacebookService.h"
#include "core/service/NullAdService.h"
#include "core/service/NullAdjustService.h"
#include "core/signals/FacebookServiceSignal.h"
#include "platform/native/NativeTestSupport.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"
#include "platform/native/attribution/FakeInstallAttribution.h"
#include "platform/native/facebook/FakeFacebookSdk.h"
#include "social/ads/IronSourceAdService.h"
#include "social/attribution/AdjustService.h"
#include "core/service/ViralServiceSelector.h"
#include "social/context/ViralServiceBindings.h"
#include "social/service/FacebookViralService.h"
#include "social/service/MobileFacebookService.h"
#include "social/service/MobileAppRatingService.h"
#include "social/service/NullViralService.h"
#include "social/view/RateAppView.h"
#include "core/view/DisplayFactories.h"
#include "social/signals/FacebookLoginWithPublishPermissionsSignal.h"
#include "social/util/OpenGraphUtil.h"
#include "social/util/ViralUtil.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi {
namespace {

class SocialStartupBindingsTest : public SceneGameContextTest {
protected:
    // What the server library and the application bind before the service is made.
    void bindServerParts(DeviceLikeContext& c) {
        // The body runs during startup, not here. Types given explicitly are the interfaces under
        // which the fakes must be found, since the concrete type alone would not satisfy a lookup
        // by interface.
        c.addStepBinder("mobileStartup1", [this](SceneGameContext& ctx) {
            Injector& in = *ctx.injector();
            in.mapInstance(bed.http);
            in.mapInstance(bed.timers);
            in.mapInstance<IClock>(bed.clock);
            in.mapInstance(bed.registry);
            in.mapInstance<IUrlBuilder>(bed.urlBuilder, "serverUrlBuilder");
            in.mapInstance(bed.login);
            in.mapInstance<ConsoleModel>(bed.log);
            in.mapInstance<IClientErrorReporter>(bed.errors);
            in.mapInstance<IFacebookSdk>(sdk);
            // Comes back at the end of the first test as the argument of the SDK's initialise
            // call, which shows that the service reads it from the injector.
            in.mapValue("appId", Value("4711"));
        });
    }

    lumi::testing::ServiceTestBed bed;
    // Shared by the three fakes below and handed to them in their initialisers, so it has to be
    // declared first. A callback waits here until a test pumps.
    std::shared_ptr<NativePump> pump = std::make_shared<NativePump>();
    std::shared_ptr<FakeFacebookSdk> sdk =
        std::make_shared<FakeFacebookSdk>(NativeWiring{pump, [](const NativeProblem&) {}});
    // Not mapped by `bindServerParts`: the ad and attribution SDKs are bound only where a test
    // adds them itself.
    std::shared_ptr<FakeRewardedVideoAds> ads =
        std::make_shared<FakeRewardedVideoAds>(NativeWiring{pump, [](const NativeProblem&) {}});
    std::shared_ptr<FakeInstallAttribution> attribution =
        std::make_shared<FakeInstallAttribution>(NativeWiring{pump, [](const NativeProblem&) {}});
};

TEST_F(SocialStartupBindingsTest, the_device_step_binds_the_service_over_the_sdk_with_the_named_signals) {
    auto& c = make();
    bindServerParts(c);
    addSocialStartupBindings(c);
    c.startup();
    frame();
    frame();
    auto& in = *c.injector();
    auto facebook = std::dynamic_pointer_cast<MobileFacebookService>(in.get<IFacebookService>());
    ASSERT_TRUE(facebook);
    // A second lookup has to return the same object, otherwise callers would work with separate
    // services.
    EXPECT_EQ(in.get<IFacebookService>(), facebook) << "one instance";
    EXPECT_TRUE(in.get<FacebookLoginWithPublishPermissionsSignal>());
    // The permission utilities are single instances; the specs are made by name.
    ASSERT_TRUE(in.get<OpenGraphUtil>());
    EXPECT_EQ(in.get<OpenGraphUtil>(), in.get<OpenGraphUtil>());
    EXPECT_TRUE(in.get<ViralUtil>());
    EXPECT_TRUE(ClassRegistry::shared().find("dataModel.spec.ViralRequestSpec"));
    EXPECT_TRUE(ClassRegistry::shared().find("dataModel.spec.ViralFeedSpec"));
    // The rating prompt: one service, and the HUD bars' pop-up by name.
    ASSERT_TRUE(std::dynamic_pointer_cast<MobileAppRatingService>(in.get<IAppRatingService>()));
    EXPECT_EQ(in.get<IAppRatingService>(), in.get<IAppRatingService>());
    // The pop-up is requested by its class name, so it depends on the registration made during
    // startup. Its own name, "RateUs", is different from that class name.
    auto popUp = in.get<DisplayFactories>()->make("RateAppView", in);
    ASSERT_TRUE(std::dynamic_pointer_cast<RateAppView>(popUp));
    EXPECT_EQ(popUp->name(), "RateUs");

    std::vector<std::string> heard;
    // The signal is looked up by name and has to be the very instance the service dispatches on,
    // or nothing would be heard.
    in.get<FacebookServiceSignal>("fb_feed_canceled")->add([&](const ValueList& values) {
        heard.push_back("canceled " + json::write(values.at(0)));
    });
    // Publishing without a feed is reported as cancelled with the value 0. This happens inside the
    // call, since nothing is pumped before the check.
    facebook->publishFeed(Value::null());
    EXPECT_EQ(heard, (std::vector<std::string>{"canceled 0"}));

    // The answer is scripted before `init` asks for it and is delivered by the pump.
    sdk->scriptInitialize();
    facebook->init({}, {});
    pump->pump();
    EXPECT_EQ(sdk->calls().last(FakeFacebookSdk::INITIALIZE)->args, (std::vector<std::string>{"4711"}));
}

TEST_F(SocialStartupBindingsTest, the_device_step_binds_the_ad_and_attribution_services_over_the_run_sdks) {
    // The first pass maps both SDKs, the second neither. Each makes a new context, so bindings
    // from the first cannot reach the second.
    for (const bool withSdks : {true, false}) {
        auto& c = make();
        bindServerParts(c);
        addSocialStartupBindings(c);
        if (withSdks) {
            // Added after the social bindings and for the same step, yet the services must still
            // pick up these SDKs.
            c.addStepBinder("mobileStartup1", [this](SceneGameContext& ctx) {
                ctx.injector()->mapInstance<IRewardedVideoAds>(ads);
                ctx.injector()->mapInstance<IInstallAttribution>(attribution);
            });
        }
        c.startup();
        frame();
        frame();
        auto& in = *c.injector();
        if (withSdks) {
            EXPECT_TRUE(std::dynamic_pointer_cast<IronSourceAdService>(in.get<IAdService>()));
            EXPECT_TRUE(std::dynamic_pointer_cast<AdjustService>(in.get<IAdjustService>()));
        } else {
            // With no SDK mapped, the interfaces still resolve, to the null services, so callers
            // need no check of their own.
            EXPECT_TRUE(std::dynamic_pointer_cast<NullAdService>(in.get<IAdService>()));
            EXPECT_TRUE(std::dynamic_pointer_cast<NullAdjustService>(in.get<IAdjustService>()));
        }
        EXPECT_EQ(in.get<IAdService>(), in.get<IAdService>()) << "one instance";
    }
}

TEST_F(SocialStartupBindingsTest, the_first_use_of_the_viral_service_makes_the_selector_and_both_services) {
    auto& c = make();
    bindServerParts(c);
    addSocialStartupBindings(c);
    c.startup();
    frame();
    frame();
    auto& in = *c.injector();
    // Called by hand once startup is done, before the first lookup of the viral service.
    bindViralServices(in);
    auto selector = std::dynamic_pointer_cast<ViralServiceSelector>(in.get<IViralService>());
    ASSERT_TRUE(selector);
    EXPECT_EQ(in.get<IViralService>(), selector) << "one selector";
    // The two services are bound under their own names, while the unnamed binding gives the
    // selector.
    auto social = in.get<IViralService>(FacebookViralService::NAME);
    auto guest = in.get<IViralService>(NullViralService::NAME);
    ASSERT_TRUE(std::dynamic_pointer_cast<FacebookViralService>(social));
    ASSERT_TRUE(std::dynamic_pointer_cast<NullViralService>(guest));
    // Compares addresses: the selector has to work with the same instances that the injector
    // returns by name. The guest service is current until another is chosen.
    EXPECT_EQ(&selector->current(), guest.get());
    selector->setService("facebook");
    EXPECT_EQ(&selector->current(), social.get());
}

// Counterpart to the tests above: the server parts, Facebook SDK included, are bound as before,
// and only the social bindings are left out. It asks for the mapping instead of the service, so
// nothing is created by the check.
TEST_F(SocialStartupBindingsTest, without_the_social_bindings_nothing_binds_the_service) {
    auto& c = make();
    bindServerParts(c);
    c.startup();
    frame();
    frame();
    EXPECT_FALSE(c.injector()->hasMapping<IFacebookService>());
}

}  // namespace
}  // namespace lumi
