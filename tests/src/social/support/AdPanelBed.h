#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/model/DelayedEventsModel.h"
#include "core/model/MessageBoxData.h"
#include "core/record/FunctionValue.h"
#include "core/service/ISoundManager.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "platform/native/ads/AdEvents.h"
#include "platform/native/ads/FakeRewardedVideoAds.h"
#include "platform/native/common/NativePump.h"
#include "platform/native/common/NativeWiring.h"
#include "server/dataModel/AdViewPendingReward.h"
#include "server/dataModel/GrantableGeneric.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/ISlotsService.h"
#include "src/server/support/KeepAliveSlots.h"
#include "social/ads/IronSourceAdMediator.h"
#include "social/ads/IronSourceAdService.h"
#include "social/ads/IronSourceAdView.h"
#include "src/server/support/SessionServiceFakes.h"
#include "src/screen/view/ScreenFixture.h"

namespace lumi::testing {

// The master volume as the panel sets it, each change written down.
class VolumeProbe : public ISoundManager {
public:
    void setSoundVolume(double) override {}
    void setMusicVolume(double) override {}
    double masterVolume() const override { return volume; }
    void setMasterVolume(double v) override {
        volume = v;
        changes.push_back(v);
    }
    void stopMusic() override {}
    std::shared_ptr<IMiniSoundManager> getMiniSoundManager(std::string_view) override { return nullptr; }
    void removeMiniSoundManager(std::string_view) override {}
    double volume = 0.8;
    std::vector<double> changes;
};

class ClaimProbe : public IViralService {
public:
    void acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback, Callback) override {
        claimed.push_back(reward);
    }
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}
    std::vector<std::shared_ptr<PendingReward>> claimed;
};

// A host screen of one placement: its layout holds the container "IronSource", into which the
// panel of that placement goes.
class AdHostScreen : public BaseLayoutView {
public:
    explicit AdHostScreen(const std::string& placement)
        : panel(std::make_shared<IronSourceAdView>(placement)) {
        setName("Host" + placement);
        // Nothing of this screen raises the activity indicator: what does is the panel's.
        _showActivity = false;
        addSubView(IronSourceAdView::NAME, panel);
    }
    std::shared_ptr<IronSourceAdView> panel;
};

// The ad panel's world: the real rewarded-video service over the SDK fake, started for a
// player with a key; the bundle "IronSource" with one layout per placement ("ChipAmount" and
// two "ShowButton"s), a host screen per placement; the player service, the keep-alive, the
// volume, the claims, the spinner and the message boxes written down.
class AdPanelBed : public ScreenTest {
protected:
    static constexpr const char* APP_KEY = "8f3a01bc";

    AdPanelBed() {
        mediatorMap.map<IronSourceAdView, IronSourceAdMediator>();
        IronSourceAdCollaborators c;
        c.sdk = sdk;
        c.appKey = APP_KEY;
        ads = std::make_shared<IronSourceAdService>(std::move(c));
        injector->mapInstance<IAdService>(ads);
        injector->mapInstance<ISoundManager>(volume);
        injector->mapInstance<ISlotsService>(keepAlive);
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance(vtgPlayer);
        injector->mapInstance(delayed);
        injector->mapInstance<IViralService>(claims);
        injector->mapInstance(messageBox);
        injector->mapInstance<BaseSignal>(showSpinner, "ShowSpinnerSignal");
        injector->mapInstance<BaseSignal>(hideSpinner, "HideSpinnerSignal");
        showSpinner->add([this](const ValueList&) { log.push_back("spinner on"); });
        hideSpinner->add([this](const ValueList&) { log.push_back("spinner off"); });
        messageBox->add([this](const ValueList& v) {
            auto box = v[0].asHost<MessageBoxData>();
            boxes.push_back(box);
            log.push_back("box " + box->title);
        });
        players->disabled = true;
        for (const char* placement : {IronSourceAdView::LOBBY_HUD, IronSourceAdView::SLOT_SIDE_BAR, IronSourceAdView::STORE})
            panelLayouts.emplace_back(std::string(placement) + "_layout", panelLayout());
    }
    ~AdPanelBed() override { sdk->dispose(); }
    // Every problem the SDK fake reported (an unscripted show, an unknown event) fails the test
    // unless the test took it.
    void TearDown() override { EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems); }

    static std::string panelLayout() {
        return layout(R"({"cls": "control.controls.Label", "customParams": {}, "params": {"name": "ChipAmount"}},)" +
                      quad("Show0", R"({"tag": "ShowButton"})") + "," + quad("Show1", R"({"tag": "ShowButton"})"));
    }

    // The SDK started for the player, with a video and the placements' information.
    void startAds(bool available = true) {
        AdPlayer p;
        p.playerId = "p1";
        ads->init(p);
        sdk->setAvailable(available);
    }
    // A host of the placement on "game", its panel laid out.
    std::shared_ptr<AdHostScreen> openHost(const std::string& placement) {
        // A bundle no screen holds any longer is released: each host finds its bundles anew.
        readyBundle(IronSourceAdView::NAME, panelLayouts);
        readyBundle("Host" + placement, {{"Default_layout", layout(sprite("IronSource"))}});
        auto host = std::make_shared<AdHostScreen>(placement);
        layers->layerAddChild("game", host);
        frameUntil([&] { return host->isLoaded() || host->tornDown(); }, 20);
        return host;
    }
    // Frames with the native pump run in each.
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            pump->pump();
            frame();
        }
    }
    void tap(IronSourceAdView& panel, int button = 0) {
        panel.getControlFromGroup("ShowButton", button, true)->dispatchEventWith("triggered");
    }
    // Scripts the next show of the placement to bring these events, in order, a frame apart.
    void scriptShow(const std::string& placement, const std::vector<std::string_view>& events,
                    const std::string& eventPlacement = {}) {
        std::vector<FakeRewardedVideoAds::Event> script;
        int frames = 1;
        for (std::string_view name : events) {
            script.push_back({std::string(name), AdEvents::data(eventPlacement.empty() ? placement : eventPlacement), frames++});
        }
        sdk->scriptShow(placement, std::move(script));
    }
    // The next player-data answer, with an ad reward of these chips for the placement when
    // given.
    void answerPlayerData(const std::string& rewardPlacement = {}, double chips = 1000) {
        if (!rewardPlacement.empty()) vtgPlayer->pendingRewards->push_back(adReward(rewardPlacement, chips));
        players->refreshed();
    }
    static std::shared_ptr<AdViewPendingReward> adReward(const std::string& placement, double chips) {
        static double created = 1700000000000;
        auto reward = std::make_shared<AdViewPendingReward>();
        reward->placement = placement;
        reward->created = Date{created += 1000};
        for (double part : {chips / 2, chips / 2}) {
            auto grant = std::make_shared<GrantableGeneric>();
            grant->_type = std::string(GrantableGeneric::CHIPS_CLASS);
            grant->amount = static_cast<int32_t>(part);
            reward->rewards.push_back(grant);
        }
        // Grants of other kinds carry no chips.
        auto other = std::make_shared<GrantableGeneric>();
        other->_type = std::string("com.vantrelgames.slots.XPGrant");
        other->amount = 77;
        reward->rewards.push_back(other);
        return reward;
    }
    static void press(const MessageBoxData& box, const Value MessageBoxData::*action) {
        if (auto f = (box.*action).asHost<FunctionValue>()) f->call({});
    }
    std::vector<std::string> problems;
    std::shared_ptr<NativePump> pump = std::make_shared<NativePump>();
    std::shared_ptr<FakeRewardedVideoAds> sdk = std::make_shared<FakeRewardedVideoAds>(
        NativeWiring{pump, [this](const NativeProblem& p) { problems.push_back(p.message); }});
    std::shared_ptr<IronSourceAdService> ads;
    std::shared_ptr<VolumeProbe> volume = std::make_shared<VolumeProbe>();
    std::shared_ptr<KeepAliveSlots> keepAlive = std::make_shared<KeepAliveSlots>();
    Log log;
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<VTGSlotsPlayerModel> vtgPlayer = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<DelayedEventsModel> delayed = std::make_shared<DelayedEventsModel>();
    std::shared_ptr<ClaimProbe> claims = std::make_shared<ClaimProbe>();
    std::shared_ptr<DisplayMessageBoxSignal> messageBox = std::make_shared<DisplayMessageBoxSignal>();
    std::shared_ptr<BaseSignal> showSpinner = std::make_shared<BaseSignal>("ShowSpinnerSignal");
    std::shared_ptr<BaseSignal> hideSpinner = std::make_shared<BaseSignal>("HideSpinnerSignal");
    std::vector<std::shared_ptr<MessageBoxData>> boxes;
    std::vector<std::pair<std::string, std::string>> panelLayouts;
};

}  // namespace lumi::testing
