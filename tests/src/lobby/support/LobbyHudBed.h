#pragma once

// The lobby with its real HUD bar: the lobby bed with "LobbyControlsView" made and mediated as
// the composition root does it, its bundle "LobbyHUD" built from the controls the bed's
// `hud` leaves in, skeletons and odometers that write down what they are told, and fakes of
// what the HUD asks: the player service's free-chips claim, promotions with or without deals,
// the daily wheel's request, the chip-spin overlay and the my-tournaments pop-up.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/record/FunctionValue.h"
#include "core/service/IPromotionsService.h"
#include "core/signals/PopupSignal.h"
#include "core/view/IChipSpinView.h"
#include "lobby/mediator/lobby/LobbyControlsMediator.h"
#include "lobby/service/IPrizeWheelService.h"
#include "lobby/view/lobby/IMyTournamentsView.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "platform/display/Quad.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/dataModel/BankData.h"
#include "server/dataModel/spec/FreeChipSpec.h"
#include "server/model/LoginModel.h"
#include "src/controls/support/FakeOdometer.h"
#include "src/server/support/SessionServiceFakes.h"
#include "support/LobbyBed.h"

namespace lumi::testing {

// An odometer that also keeps the text it was given last, and its count duration; 100 by 10
// until it is sized.
class TextOdometer : public FakeOdometer {
public:
    TextOdometer() { addChild(std::make_shared<Quad>(100, 10)); }
    std::string text() const override { return text_ ? *text_ : FakeOdometer::text(); }
    void setText(std::string text) override { text_ = std::move(text); }
    double duration() const override { return duration_; }
    void setDuration(double seconds) override { duration_ = seconds; }

private:
    std::optional<std::string> text_;
    double duration_ = 0;
};

// The animations no skeleton of the bed has.
inline std::set<std::string>& skeletonsLack() {
    static std::set<std::string> names;
    return names;
}

// A skeleton that writes down what it plays ("name loop" or "name once") and its resets.
class SkeletonLog : public Sprite, public ISkeletalAnimationElement {
public:
    void setSkin(std::string_view) override {}
    bool hasAnimation(std::string_view name) const override { return !skeletonsLack().count(std::string(name)); }
    Connection addOnComplete(Callback) override { return {}; }
    void playAnimation(std::string_view name, std::optional<bool> loop) override {
        played.push_back(std::string(name) + (loop.value_or(false) ? " loop" : " once"));
    }
    void reset() override { played.push_back("reset"); }
    double getDuration(std::string_view) const override { return 0; }
    Lines played;
};

// The free-chips claim held until the test answers it; the update flags written down.
class HudPlayers : public FakePlayers {
public:
    explicit HudPlayers(Log& log) : FakePlayers(log), log_(log) {}
    bool disablePlayerUpdateFromRequests() const override { return fromRequests; }
    void setDisablePlayerUpdateFromRequests(bool d) override {
        fromRequests = d;
        log_.push_back(std::string("fromRequests ") + (d ? "off" : "on"));
    }
    void claimFreeChips(ServiceCallback success, ServiceCallback failure) override {
        log_.push_back("claimFreeChips");
        claimSuccess = std::move(success);
        claimFailure = std::move(failure);
    }
    void grant(double amount) { answer(Value(amount)); }
    // Each answer drops both callbacks, as the service does once a request is over.
    void answer(const Value& amount) {
        claimFailure = nullptr;
        std::exchange(claimSuccess, nullptr)(std::vector<Value>{amount});
    }
    void refuse() {
        claimSuccess = nullptr;
        std::exchange(claimFailure, nullptr)(std::vector<Value>{});
    }
    bool fromRequests = false;
    ServiceCallback claimSuccess, claimFailure;

private:
    Log& log_;
};

class HudPromotions : public IPromotionsService {
public:
    explicit HudPromotions(Lines& log) : log_(log) {}
    void processPromotions(const Value&) override {}
    bool hasPromotionsWithTrigger(const std::string& trigger) override { return trigger == "deals" && deals; }
    void showPromotions(const std::string& trigger, std::function<void()> done) override {
        log_.push_back("showPromotions " + trigger);
        if (done) done();
    }
    void showPromotionsWithGameType(const std::string& trigger, bool bust, std::function<void()> done) override {
        log_.push_back("showPromotions " + trigger + (bust ? " with the bust check" : ""));
        if (done) done();
    }
    bool deals = false;

private:
    Lines& log_;
};

class HudWheelRequests : public IPrizeWheelService {
public:
    explicit HudWheelRequests(Lines& log) : log_(log) {}
    void dailyPrizeWheelRequest() override { log_.push_back("dailyPrizeWheelRequest"); }
    BaseSignal& prizeWheelResponse() override { return response_; }

private:
    Lines& log_;
    BaseSignal response_{"prizeWheelResponse"};
};

// The overlay: keeps each flight until the test lands it.
class HudChipSpin : public IChipSpinView {
public:
    void playToControls(double newTotal, const Point& start, Completion completion) override {
        totals.push_back(newTotal);
        starts.push_back(start);
        landings.push_back(std::move(completion));
    }
    void land() {
        auto completion = std::move(landings.front());
        landings.erase(landings.begin());
        if (completion) completion();
    }
    std::vector<double> totals;
    std::vector<Point> starts;
    std::vector<Completion> landings;
};

class MyTournamentsProbe : public BaseLayoutView, public IMyTournamentsView {
public:
    explicit MyTournamentsProbe(Lines& log) : log_(log) { setName("MyTournamentsProbe"); }
    void onRefresh(bool synchronise) override { log_.push_back(std::string("onRefresh ") + (synchronise ? "true" : "false")); }

private:
    Lines& log_;
};

// Which controls the HUD's layout leaves in.
struct HudParts {
    bool backButton = true;
    bool bankIcon = true;
    bool missionsIcon = true;
    bool areas = true;
    int dealButtons = 2;
    bool chipsMeter = true;
    bool hourlyFill = true;
};

class LobbyHudBed : public LobbyBed {
protected:
    LobbyHudBed() {
        parts.hud = false;
        skeletonsLack().clear();
        registry->add(ReflectClassBuilder<TextOdometer>("test.Odometer").group(kLayoutElements).extends<Sprite>().constructor<>());
        registry->add(ReflectClassBuilder<SkeletonLog>("test.Skeleton").group(kLayoutElements).extends<Sprite>().constructor<>());
        registerLobbyControls(*factories);
        factories->add(std::string(LobbyView::MY_TOURNAMENTS_CLASS), [this](Injector&, const Value&) {
            myTournaments = std::make_shared<MyTournamentsProbe>(log);
            return myTournaments;
        });
        readyBundle("MyTournamentsProbe", {{"Default_layout", layout("")}});
        freeChips->setId(1);
        freeChips->chipDripMinutes = 60;
        specs->addSpec(freeChips);
        login->setSn(std::string(LoginModel::SN_GUEST));
        injector->mapInstance<LoginModel>(login);
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<IPromotionsService>(promotions);
        injector->mapInstance<IPrizeWheelService>(wheel);
        injector->mapValue("isInteractive", Value(interactive));
        for (const char* name : {"ShowDailyPrizeWheelSignal", "ShowSuperWheelSignal", "ShowBankSignal",
                                 "ShowChallengesSignal", "ShowStoreSignal", "ShowControlsMenuSignal"}) {
            auto signal = std::make_shared<PopupSignal>(std::string(name));
            injector->mapInstance<PopupSignal>(signal, name);
            connections.push_back(signal->add([this, name](const ValueList& values) {
                log.push_back(std::string("popup ") + name);
                dones.push_back(values.empty() ? nullptr : values[0].asHost<FunctionValue>());
            }));
        }
        for (const char* name : {"PlayerDataCommandSignal", "PromotionsUpdatedSignal", "BankPurchasedSignal",
                                 "CheckChallengeProgressSignal", "HideSpinnerSignal", "RefreshFacebookConnectSignal"}) {
            auto signal = std::make_shared<BaseSignal>(std::string(name));
            injector->mapInstance<BaseSignal>(signal, name);
            named[name] = signal;
        }
        chipSpin = std::make_shared<HudChipSpin>();
        IChipSpinView::setInstance(chipSpin);
        slotsPlayer->inject(*injector);
        slotsPlayer->setChips(10000);
    }
    ~LobbyHudBed() override { IChipSpinView::setInstance({}); }

    std::string hudLayout() const {
        auto box = [](const std::string& name, int width) {
            return R"({"cls": "scene.display.Quad", "constructorParams": [{"value": )" + std::to_string(width) +
                   R"(}, {"value": 10}], "params": {"name": ")" + name + R"("}, "customParams": {}})";
        };
        auto e = [](const std::string& cls, const std::string& name, const std::string& tag = "",
                    const std::string& params = "") {
            return R"({"cls": ")" + cls + R"(", "params": {"name": ")" + name + "\"" + params +
                   R"(}, "customParams": {)" + (tag.empty() ? "" : R"("tag": ")" + tag + R"(")") + "}}";
        };
        std::vector<std::string> c = {
            e("test.Odometer", "PlayerChips"), e("test.Odometer", "Level"), e("scene.display.Sprite", "CreditChip", "", R"(, "x": 40, "y": 10)"),
            e("control.controls.Button", "MoreSlotsButton"), e("test.Skeleton", "MoreGamesSkeleton"),
            e("test.Skeleton", "DailyPrizeSkeleton"), e("scene.display.Sprite", "HourlyPrizeBar"),
             e("test.Odometer", "HourlyPrizeTimerLabel"),
            e("test.Skeleton", "HourlyPrizeSkeleton", "", R"(, "x": 300, "y": 20)"), e("control.controls.Button", "HourlyPrizeButton"),
            e("control.controls.Button", "SuperWheelButton"), e("control.controls.Button", "MissionsButton"),
            e("control.controls.Button", "BankButton"), e("scene.display.Sprite", "FacebookButtonGroup"),
            e("control.controls.Button", "FacebookConnectButton"), e("scene.display.Sprite", "FacebookRewardGroup"),
            e("test.Odometer", "FacebookConnectOdometer"), e("control.controls.Button", "Buy0", "BuyButton")};
        if (hud.chipsMeter) c.push_back(box("PlayerChipsMeter", 400));
        if (hud.hourlyFill) c.push_back(box("HourlyPrizeFill", 78));
        if (hud.backButton) {
            c.push_back(e("control.controls.Button", "BackButton"));
            c.push_back(e("scene.display.Sprite", "BackButtonIcon"));
        }
        if (hud.bankIcon) c.push_back(e("test.Skeleton", "Bank_Icon"));
        if (hud.missionsIcon) c.push_back(e("test.Skeleton", "Missions_Icon"));
        if (hud.areas) {
            c.push_back(e("scene.display.Sprite", "DealArea"));
            c.push_back(e("scene.display.Sprite", "BuyArea"));
        }
        for (int i = 0; i < hud.dealButtons; ++i) {
            c.push_back(e("control.controls.Button", "Deal" + std::to_string(i), "DealButton"));
            c.push_back(e("test.Skeleton", "DealSkeleton" + std::to_string(i), "DealButtonSkeleton"));
        }
        std::string joined;
        for (const auto& child : c) joined += (joined.empty() ? "" : ",") + child;
        return layout(joined);
    }
    static std::string hudAnimations() {
        auto tween = [](const std::string& name, const std::string& target, double seconds) {
            return "\"" + name + R"(": {"target": ")" + target + R"(", "duration": )" + std::to_string(seconds) +
                   R"(, "to": {"alpha": 0.5}})";
        };
        return "{" + tween("ShowHourlyTimer", "HourlyPrizeBar", 0.5) + "," + tween("HideHourlyTimer", "HourlyPrizeBar", 0.5) +
               "," + tween("BuyTease", "Buy0", 1) + "," + tween("DealBuyTease", "Buy0", 1) + "," +
               tween("ShowMoreSlots", "MoreSlotsButton", 0.5) + "," + tween("HideMoreSlots", "MoreSlotsButton", 0.5) + "," +
               tween("ShowTournament", "MoreSlotsButton", 0.5) + "," + tween("HideTournament", "MoreSlotsButton", 0.5) + "," +
               tween("HUDBounce", "CreditChip", 0.2) + "}";
    }
    // The lobby with its HUD, laid out and started.
    std::shared_ptr<LobbyControlsView> openHud() {
        readyBundle("LobbyHUD", {{"LobbyControls_layout", hudLayout()}, {"Animation", hudAnimations()}});
        open();
        return hudView();
    }
    std::shared_ptr<LobbyControlsView> hudView() const {
        auto* live = LobbyControlsView::instance();
        return live ? std::dynamic_pointer_cast<LobbyControlsView>(live->sharedFromThis()) : nullptr;
    }
    std::shared_ptr<LobbyControlsMediator> hudMediator() const {
        return std::dynamic_pointer_cast<LobbyControlsMediator>(mediatorMap.mediatorOf(hudView()));
    }
    template <class T = DisplayObject>
    std::shared_ptr<T> hudControl(const std::string& name) const {
        return std::dynamic_pointer_cast<T>(hudView()->getControl(name, true));
    }
    SkeletonLog& skeleton(const std::string& name) const { return *hudControl<SkeletonLog>(name); }
    std::string timerText() const { return hudControl<TextOdometer>("HourlyPrizeTimerLabel")->text(); }
    void pressHud(const std::string& name) { press(hudControl(name)); }
    // Whole seconds of frames: the tick's second, the tweens' and the wall clock's.
    void seconds(double s) { step(static_cast<int>(s * 10 + 0.5)); }
    double now() const { return static_cast<double>(bed.bed.loading.clock->wallClockMs()); }
    // The last claim so that `remainingMs` are left of the period.
    void leaveRemaining(double remainingMs) {
        slotsPlayer->lastFreeChipsClaim = Date{now() + remainingMs - freeChips->chipDripMinutes * 60'000};
    }
    // The daily wheel due (or not) from now on.
    void dailyWheelDue(bool due) {
        slotsPlayer->lastPrizeWheelReward = Date{due ? now() - 100'000'000.0 : now()};
    }

public:
    HudParts hud;
    Log playerLog;
    std::shared_ptr<FreeChipSpec> freeChips = std::make_shared<FreeChipSpec>();
    std::shared_ptr<LoginModel> login = std::make_shared<LoginModel>();
    std::shared_ptr<HudPlayers> players = std::make_shared<HudPlayers>(log);
    std::shared_ptr<HudPromotions> promotions = std::make_shared<HudPromotions>(log);
    std::shared_ptr<HudWheelRequests> wheel = std::make_shared<HudWheelRequests>(log);
    std::shared_ptr<HudChipSpin> chipSpin;
    std::shared_ptr<MyTournamentsProbe> myTournaments;
    Ref<Object> interactive = Object::make();
    std::vector<std::shared_ptr<FunctionValue>> dones;
};

}  // namespace lumi::testing
