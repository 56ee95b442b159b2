/*
 * Runs a tournament pop-up from a layout made to fit that view's NAME. open() readies the bundles,
 * has the factories make the view by class name and waits for it to load; show() then hands it a
 * reward, and press() and step() drive buttons and tweens. The fakes write lines to the shared
 * pickLog() and do not finish work by themselves, so a test ends it with land(), activate() or a
 * signal it sends. logged() reads the lines back.
 */
#pragma once

// The tournament pop-ups on "popup", each made by its class name and paired with its
// controller, with a recording social network, viral service, player service and chip-spin
// overlay. Everything they do is written to `log`: "feed <link>", "claim <feed id>",
// "removed <feed id>", "disablePlayerUpdate on|off", "fly <total> from <x>,<y>", "done",
// "complete", and "play OnShow" / "play OnHide" (tweens of 0.5 s). Frames are a tenth of a second.

#include <memory>
#include <string>

#include "core/service/IFacebookService.h"
#include "core/service/IViralService.h"
#include "core/signals/FacebookServiceSignal.h"
#include "core/view/DisplayFactories.h"
#include "core/view/IChipSpinView.h"
#include "extras/context/ExtrasStartupBindings.h"
#include "extras/view/slots/SlotsTournamentCompleteView.h"
#include "extras/view/slots/SlotsTournamentFinishedView.h"
#include "extras/view/slots/SlotsTournamentRefundView.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/tween/TweenClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ToggleButton.h"
#include "server/dataModel/TournamentPendingReward.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/dataModel/spec/StartupData.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/util/IActivationGate.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "src/controls/support/FakeOdometer.h"
#include "src/extras/support/RecordingAnimations.h"
#include "src/server/support/SessionServiceFakes.h"

namespace lumi::testing {

// Takes init() and login() without ever calling back. publishFeed() only writes the link, empty
// when the feed has none; that a feed was posted or canceled is for the test to signal through the
// bed's `posted` and `canceled`.
class FeedRecordingFacebook : public IFacebookService {
public:
    void init(Callback, Callback) override {}
    void login(Callback, Callback) override {}
    bool isLoggedIn() const override { return loggedIn; }
    std::optional<FacebookUser> user() const override { return std::nullopt; }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    void publishFeed(const Value& feed) override { pickLog().push_back("feed " + std::string(feed["link"].asString().value_or(""))); }
    bool loggedIn = true;
};

class RecordingViral : public IViralService {
public:
    void acceptPendingReward(const std::shared_ptr<PendingReward>& reward, Callback onSuccess, Callback onFailure) override {
        // A null reward or one of another kind is logged as "claim 0". Neither callback is run;
        // the suffix shows that at least one was given, so a plain "claim 77" means that both were
        // empty.
        auto t = std::dynamic_pointer_cast<TournamentPendingReward>(reward);
        pickLog().push_back("claim " + std::to_string(t ? t->feedId : 0) + (onSuccess || onFailure ? " with callbacks" : ""));
    }
    void setViralTrackingRecords() override {}
    void checkViralRequests(const Value&) override {}
};

// Holds a flight open until the test calls land(). Numbers are cut to whole ones, so 500.9 from
// 10.5,20.2 is logged as "fly 500 from 10,20". A second flight before land() replaces the first
// one's completion.
class RecordingChipSpin : public IChipSpinView {
public:
    void playToControls(double total, const Point& start, Completion completion) override {
        pickLog().push_back("fly " + std::to_string(static_cast<long long>(total)) + " from " +
                            std::to_string(static_cast<int>(start.x)) + "," + std::to_string(static_cast<int>(start.y)));
        landing = std::move(completion);
    }
    void land() {
        // `landing` is emptied before the completion runs, so a second land() does nothing and a
        // completion may start a new flight without losing it.
        if (auto done = std::exchange(landing, nullptr)) done();
    }
    Completion landing;
};

// Reports itself active, yet whenActive() still queues its function, so the test decides with
// activate() when that work runs.
class RecordingGate : public IActivationGate {
public:
    bool isActive() const override { return true; }
    void whenActive(std::function<void()> fn) override { waiting.push_back(std::move(fn)); }
    void activate() {
        // The queue is taken out first, so a function that calls whenActive() again waits for the
        // next activate() and cannot disturb this loop.
        auto ready = std::exchange(waiting, {});
        for (auto& fn : ready) fn();
    }
    std::vector<std::function<void()>> waiting;
};

class TournamentPopupBed : public ScreenTest {
protected:
    TournamentPopupBed() {
        // The log is a static that outlives the bed, so lines of an earlier test in the same
        // process would otherwise show up here.
        pickLog().clear();
        // popupLayout() uses this class name for TotalWonOdometer.
        registry->add(ReflectClassBuilder<FakeOdometer>("test.Odometer").group(kLayoutElements).extends<Sprite>().constructor<>());
        ScreenServices::setAnimationManagerFactory([this] { return std::make_unique<RecordingAnimations>(tweens, pickLog()); });
        registerExtrasScreens(*factories, registry.get());
        pairExtrasMediators(mediatorMap);
        injector->mapInstance<IFacebookService>(facebook);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<VTGSlotsPlayerModel>(slotsPlayer);
        injector->mapInstance<PlayerModel>(slotsPlayer);
        injector->mapInstance<IActivationGate>(gate);
        injector->mapInstance<IGameSpecs>(specs);
        injector->mapInstance<FacebookServiceSignal>(posted, "fb_feed_posted");
        injector->mapInstance<FacebookServiceSignal>(canceled, "fb_feed_canceled");
        injector->mapValue("facebookCanvasPage", Value("https://apps.example.com/lumivane/"));
        injector->mapValue("platform", Value(platform));
        // The overlay is set through a static and not the injector, so the destructor has to take
        // it back for the next test.
        IChipSpinView::setInstance(chipSpin);
        specs->initialize(Value(Object::make()));
        auto startup = std::make_shared<StartupData>();
        auto machine = std::make_shared<SlotMachineSpec>();
        // The same id as the default `specId` of reward(), so a reward made without one belongs to
        // the Lucky Star machine.
        machine->setId(110);
        machine->setTheme("Lucky Star");
        startup->slotSpecs.push_back(machine);
        specs->setStartupData(Value(std::shared_ptr<HostObject>(startup)));
        slotsPlayer->setChips(1000);
    }
    ~TournamentPopupBed() override {
        IChipSpinView::setInstance({});
        if (popup) {
            popup->removeFromParent();
            popup->dispose();
        }
        frame();
    }

    static std::string element(const std::string& cls, const std::string& name) {
        return R"({"cls": ")" + cls + R"(", "customParams": {}, "params": {"name": ")" + name + R"(", "width": 100, "height": 40}})";
    }
    // Panel comes first in each layout, which lets the parts after it start with a comma, and both
    // tweens target it. The complete view gets six controls of its own. Other views get
    // CloseButton, and the finished view also the share label and toggle, so the refund view has
    // just Panel and CloseButton.
    std::string popupLayout(const std::string& name) const {
        std::string children = quad("Panel");
        if (name == SlotsTournamentCompleteView::NAME) {
            for (const auto& [cls, control] : std::vector<std::pair<std::string, std::string>>{
                     {"control.controls.ImageLoader", "GameIcon"}, {"control.controls.Label", "PlaceLabel"},
                     {"control.controls.Label", "ShareLabel"}, {"test.Odometer", "TotalWonOdometer"},
                     {"control.controls.ToggleButton", "ShareToggle"}, {"control.controls.Button", "CollectButton"}})
                children += "," + element(cls, control);
        } else {
            children += "," + element("control.controls.Button", "CloseButton");
            if (name == SlotsTournamentFinishedView::NAME)
                children += "," + element("control.controls.Label", "ShareLabel") + "," +
                            element("control.controls.ToggleButton", "ShareToggle");
        }
        return layout(children);
    }
    std::string popupAnimations() const {
        std::string text;
        for (const char* name : {"OnShow", "OnHide"}) {
            // `withOnHide` is read when open() builds the bundle, so a test that wants no hide
            // animation clears it before that.
            if (std::string(name) == "OnHide" && !withOnHide) continue;
            text += (text.empty() ? "" : ", ") + std::string("\"") + name + R"(": {"name": ")" + name +
                    R"(", "duration": 0.5, "target": "Panel", "to": {"alpha": 0.5}})";
        }
        return "{" + text + "}";
    }
    template <class V>
    std::shared_ptr<V> open() {
        readyBundle(V::NAME, {{std::string(V::NAME) + "_layout", popupLayout(V::NAME)}, {"Animation", popupAnimations()}});
        readyBundle("TournamentCards");
        auto view = std::dynamic_pointer_cast<V>(factories->make(V::CLASS_NAME, *injector, Value()));
        // The destructor disposes what is kept here. If no view of type V was made, this is null
        // and the test gets null back without waiting for a load.
        popup = view;
        if (!view) return nullptr;
        add(view, "popup");
        frameUntil([&] { return view->isLoaded() || view->tornDown(); }, 30);
        return view;
    }
    static Value reward(int32_t place, double chips, bool refund = false, int32_t specId = 110) {
        auto r = std::make_shared<TournamentPendingReward>();
        r->place = place;
        r->chips = chips;
        r->refund = refund;
        r->specId = specId;
        // A fixed id, so claiming such a reward logs "claim 77".
        r->feedId = 77;
        return Value(std::static_pointer_cast<HostObject>(r));
    }
    void show(ISlotsTournamentPopupView& view, const Value& shown) {
        view.onShow(shown, [] { pickLog().push_back("complete"); }, [] { pickLog().push_back("done"); });
    }
    void press(const std::shared_ptr<DisplayObject>& button) {
        // A null button ends only press(): the failure is recorded, but the calling test goes on.
        ASSERT_TRUE(button);
        button->dispatchEventWith(ui::Button::TRIGGERED);
    }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            frame();
            tweens.advance(0.1);
        }
    }
    // An empty prefix matches any line. Lines that start with disablePlayerUpdate are left out
    // whatever the prefix, so asking for them by prefix returns nothing.
    Lines logged(const std::string& prefix = "") const {
        Lines out;
        for (const auto& line : pickLog())
            if (line.rfind(prefix, 0) == 0 && line.rfind("disablePlayerUpdate", 0) != 0) out.push_back(line);
        return out;
    }

    std::string platform = "ANDROID";
    bool withOnHide = true;
    TweenClock tweens;
    // Has to stay above `players`, whose initialiser takes it: members are built in the order of
    // declaration.
    Log playerLog;
    std::shared_ptr<DisplayFactories> factories = std::make_shared<DisplayFactories>();
    std::shared_ptr<FeedRecordingFacebook> facebook = std::make_shared<FeedRecordingFacebook>();
    std::shared_ptr<RecordingViral> viral = std::make_shared<RecordingViral>();
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(playerLog);
    std::shared_ptr<VTGSlotsPlayerModel> slotsPlayer = std::make_shared<VTGSlotsPlayerModel>();
    std::shared_ptr<RecordingGate> gate = std::make_shared<RecordingGate>();
    std::shared_ptr<GameSpecs> specs = std::make_shared<GameSpecs>();
    std::shared_ptr<RecordingChipSpin> chipSpin = std::make_shared<RecordingChipSpin>();
    std::shared_ptr<FacebookServiceSignal> posted = std::make_shared<FacebookServiceSignal>();
    std::shared_ptr<FacebookServiceSignal> canceled = std::make_shared<FacebookServiceSignal>();
    std::shared_ptr<BaseLayoutView> popup;
};

}  // namespace lumi::testing
