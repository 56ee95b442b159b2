// The ads and the attribution over the native fakes, end to end. A rewarded video watched from
// the demo machine's side bar: the ads fake offers
// a video for the side bar's placement, the panel shows in the side bar, a tap plays it, and the
// reward that the local game server books late is found at the third player-data answer,
// shown, claimed and added to the balance once its chips have flown over the screen to the
// bar.
#include <gtest/gtest.h>

#include <httplib.h>

#include <memory>
#include <string>

#include "core/model/MessageBoxData.h"
#include "core/service/IAdService.h"
#include "core/service/ISoundManager.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/layout/extensions/ChipSpin.h"
#include "lobby/view/ChipSpinView.h"
#include "lobby/view/sideBar/DeluxeSideBarView.h"
#include "platform/native/NativeServices.h"
#include "platform/native/ads/AdEvents.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"
#include "platform/native/attribution/FakeInstallAttribution.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/view/MessageBoxView.h"
#include "server/model/LoginModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/processes/PlaySlots.h"
#include "server/service/IPlayerService.h"
#include "slotscreen/view/slots/SlotsTemplateControlsView.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"
#include "social/ads/IronSourceAdView.h"
#include "support/GameEndToEnd.h"

namespace lumi {
namespace {

using testing::count;
using testing::joined;

constexpr int32_t kDemoMachine = 100;

class SideBarAdEndToEndTest : public testing::GameEndToEndTest {
protected:
    Injector& injector() { return *context()->injector(); }
    void runFrames(int n) {
        for (int i = 0; i < n; ++i) game->application().runFrame(game->config().fixedStep);
    }
    std::shared_ptr<IronSourceAdView> panel() {
        auto bar = SlotsTemplateControlsView::instance();
        auto side = bar ? std::dynamic_pointer_cast<DeluxeSideBarView>(bar->deluxeSideBarView()) : nullptr;
        return side ? std::dynamic_pointer_cast<IronSourceAdView>(side->adPanel()) : nullptr;
    }
    std::shared_ptr<MessageBoxView> box() {
        auto popup = injector().get<ViewLayerManager>()->getLayer("popup");
        for (int i = 0; popup && i < popup->numChildren(); ++i) {
            if (auto b = std::dynamic_pointer_cast<MessageBoxView>(popup->getChildAt(i))) return b;
        }
        return nullptr;
    }
    void control(const std::string& path, const httplib::Params& fields) {
        httplib::Client client("127.0.0.1", std::stoi(server->url().substr(server->url().rfind(':') + 1)));
        const auto answer = client.Post(path, fields);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, 200) << answer->body;
    }
};

TEST_F(SideBarAdEndToEndTest, a_video_watched_in_the_side_bar_is_confirmed_claimed_and_booked) {
    NativeServicesSettings native;
    native.ads = NativeServicesSettings::Form::Fake;
    ASSERT_TRUE(start(nullptr, native)) << "no offscreen renderer";
    auto ads = std::dynamic_pointer_cast<FakeRewardedVideoAds>(game->native().ads());
    ASSERT_TRUE(ads);
    ads->setAvailable(true);
    ads->setPlacementInfo("SlotSideBar", R"({"placement_reward_amount": 1000})");
    ASSERT_TRUE(runUntil([&] { return game->interactive() && count(server->log(), "POST /common/playerData 200") > 0; }))
        << joined(server->log());
    ASSERT_TRUE(runUntil([&] { return injector().get<IAdService>()->initialized(); })) << "started after the login";

    injector().get<ViewLayerManager>()->layerAddChild("hidden", std::make_shared<PlaySlots>(kDemoMachine, -1));
    ASSERT_TRUE(runUntil([&] { return panel() && panel()->isLoaded() && panel()->visible(); })) << joined(server->log());
    // The panel is ready before its slot screen shows, and the loading screen lies over the
    // game until the play step hides it.
    const auto slotScreen = [&]() -> std::shared_ptr<SlotsTemplateView> {
        auto game = injector().get<ViewLayerManager>()->getLayer("game");
        for (int i = 0; game && i < game->numChildren(); ++i)
            if (auto screen = std::dynamic_pointer_cast<SlotsTemplateView>(game->getChildAt(i))) return screen;
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] {
        auto screen = slotScreen();
        auto loading = injector().get<ViewLayerManager>()->layerGetChildByName("overlay", "Loading");
        return screen && screen->isLoaded() && (!loading || !loading->visible());
    }));
    ASSERT_TRUE(slotScreen()->visible());
    auto ad = panel();
    EXPECT_EQ(ad->placement(), "SlotSideBar");
    EXPECT_EQ(ad->getControlAs<ui::Label>("ChipAmount")->text(), "1,000");
    runFrames(30);
    savePng("side-bar-ad.png");

    auto player = injector().get<VTGSlotsPlayerModel>();
    auto login = injector().get<LoginModel>();
    ASSERT_TRUE(login->userId);
    // The server books the reward late: it is listed from the third player-data answer on.
    control("/_devserver/reward", {{"userId", *login->userId},
                                   {"rewardType", "com.vantrelgames.common.AdViewPendingReward"},
                                   {"chips", "1000"},
                                   {"placement", "SlotSideBar"},
                                   {"atPlayerData", "3"}});
    auto sounds = injector().get<ISoundManager>();
    sounds->setMasterVolume(0.6);
    const double chipsBefore = player->chips();
    std::vector<std::string> boxes;
    Connection heard = injector().get<DisplayMessageBoxSignal>()->add([&](const ValueList& v) {
        if (auto data = v[0].asHost<MessageBoxData>()) boxes.push_back(data->title);
    });
    int spinnerUp = 0;
    Connection up = injector().get<BaseSignal>("ShowSpinnerSignal")->add([&](const ValueList&) { ++spinnerUp; });

    const std::string data = AdEvents::data("SlotSideBar");
    ads->scriptShow("SlotSideBar", {{std::string(AdEvents::REWARDED), data, 2}, {std::string(AdEvents::CLOSED), data, 4}});
    const std::size_t from = server->log().size();
    tap(*ad->getControlFromGroup("ShowButton", 0));
    runFrames(1);
    EXPECT_TRUE(ad->showing()) << ::testing::PrintToString(boxes) << " shows " << ads->calls().count("showRewardedVideo")
                               << " visible " << ad->visible();
    EXPECT_EQ(sounds->masterVolume(), 0) << "muted while the video plays";

    ASSERT_TRUE(runUntil([&] { return !boxes.empty() && box() && box()->isLoaded(); })) << joined(server->log());
    EXPECT_EQ(boxes, (std::vector<std::string>{"SUPER!"}));
    EXPECT_EQ(spinnerUp, 1);
    EXPECT_EQ(count(server->log(), "POST /common/playerData 200", from), 3u) << joined(server->log());
    EXPECT_EQ(ad->retryCount(), 2);
    EXPECT_FALSE(ad->showing());
    EXPECT_EQ(sounds->masterVolume(), 0.6) << "restored at the close";
    runFrames(30);
    savePng("side-bar-ad-reward.png");

    // A box of one button shows it as its third.
    auto ok = box()->messageButton3();
    ASSERT_TRUE(ok && ok->visible());
    EXPECT_EQ(ok->label(), "OK");
    tap(*ok);
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/acceptReward 200", from) > 0; }))
        << joined(server->log());
    // The chips fly over the slot screen from the box's button to the bar's credit chip, and
    // are booked only when the last has landed.
    auto overlay = ChipSpinView::instance();
    ASSERT_TRUE(overlay && !overlay->chipSpins().empty()) << "the overlay from the served bundle";
    auto flying = [&] {
        for (const auto& stream : overlay->chipSpins())
            if (stream->busy()) return stream;
        return std::shared_ptr<ChipSpin>();
    };
    ASSERT_TRUE(runUntil([&] { return flying() != nullptr; }));
    runFrames(30);
    ASSERT_TRUE(flying()) << "still in flight at half a second";
    EXPECT_EQ(player->chips(), chipsBefore) << "not booked mid-flight";
    const PixelBuffer midFlight = savePng("side-bar-ad-chips-flying.png");
    const auto lead = flying()->chips().front();
    ASSERT_TRUE(lead->visible());
    // The stage is drawn scaled to the frame.
    const double toPixels = midFlight.width() / game->application().stage().stageWidth();
    const Point at = lead->localToGlobal({0, 0});
    const uint32_t rgb =
        midFlight.pixel(static_cast<int>(at.x * toPixels), static_cast<int>(at.y * toPixels)) & 0xFFFFFF;
    EXPECT_GT(rgb >> 16, 0xC0u) << "a golden chip where the first chip flies, not the screen beneath";
    EXPECT_GT((rgb >> 8) & 0xFF, 0x90u);
    ASSERT_TRUE(runUntil([&] { return player->chips() == chipsBefore + 1000; })) << "booked after the flight";
    EXPECT_FALSE(flying()) << "every stream idle again";
    runFrames(60);
    EXPECT_EQ(player->chips(), chipsBefore + 1000) << "booked once";
    EXPECT_FALSE(injector().get<IPlayerService>()->disablePlayerUpdate()) << "updates resumed";
    EXPECT_TRUE(player->pendingRewards->empty());
    EXPECT_EQ(sounds->masterVolume(), 0.6);

    // The side bar's wheel button asks for the super wheel through the pop-up queue.
    auto side = std::dynamic_pointer_cast<DeluxeSideBarView>(SlotsTemplateControlsView::instance()->deluxeSideBarView());
    ASSERT_TRUE(side && side->wheelButton() && side->isLoaded());
    int wheels = 0;
    Connection wheel = injector().get<PopupSignal>("ShowSuperWheelSignal")->add([&](const ValueList&) { ++wheels; });
    tap(*side->wheelButton());
    runFrames(2);
    EXPECT_EQ(wheels, 1);
}

// A paid attribution before the guest login: the new account carries the source, and the
// source is reported once the player is logged in.
TEST_F(SideBarAdEndToEndTest, a_paid_attribution_before_the_login_goes_with_the_guest_and_is_reported_after) {
    NativeServicesSettings native;
    native.attribution = NativeServicesSettings::Form::Fake;
    ASSERT_TRUE(start(nullptr, native)) << "no offscreen renderer";
    auto attribution = std::dynamic_pointer_cast<FakeInstallAttribution>(game->native().attribution());
    ASSERT_TRUE(attribution);
    attribution->scriptGoogleAdvertisingId("gaid-1");
    attribution->scriptAttribution({"NetA", "spring", "", "unknown", "paid"});
    ASSERT_TRUE(runUntil([&] { return count(server->log(), "POST /common/setSessionSource 200") > 0; })) << joined(server->log());
    const auto log = server->log();
    const std::string source = "kxSrc=NetA|__|spring|__|X|__|X";
    std::size_t guest = log.size(), report = log.size();
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i].find("POST /user/createguest2 200") != std::string::npos && guest == log.size()) guest = i;
        if (log[i].find("POST /common/setSessionSource 200") != std::string::npos && report == log.size()) report = i;
    }
    ASSERT_LT(guest, log.size());
    EXPECT_NE(log[guest].find(source), std::string::npos) << log[guest];
    EXPECT_NE(log[report].find(source), std::string::npos) << log[report];
    EXPECT_GT(report, guest);
}

}  // namespace
}  // namespace lumi
