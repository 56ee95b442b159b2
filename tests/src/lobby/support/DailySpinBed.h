#pragma once

// The daily prize wheel in the lobby bed: the lobby hosts the real screen and controller as
// "DailySpin", whose bundle holds a wheel of eight wedge labels, five days with their bonus
// odometers, the close button at (600, 500) sized 100 by 40, the prize odometer, plain-tween
// animations and the screen's "Variables". Sounds and music are written to `log` ("sound X",
// "music X", "fade music"); the service, the claim and the chip flight are recording fakes.

#include <memory>
#include <string>
#include <vector>

#include "controls/util/ControlsClasses.h"
#include "core/signals/PopupSignal.h"
#include "lobby/context/DailySpinBindings.h"
#include "lobby/mediator/dailySpin/DailySpinViewMediator.h"
#include "lobby/service/IPrizeWheelService.h"
#include "lobby/view/dailySpin/DailySpinView.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "src/lobby/support/RewardClaimFakes.h"
#include "src/server/support/RecordingErrorReporter.h"
#include "support/LobbyBed.h"

namespace lumi::testing {

// The wheel screen with its sound manager replaced by the log.
class RecordingDailySpin : public DailySpinView {
public:
    explicit RecordingDailySpin(Lines& log) : log_(log) {}
    void playSound(std::string_view sound) override { log_.push_back("sound " + std::string(sound)); }
    void playMusicList(std::string_view list) override { log_.push_back("music " + std::string(list)); }
    void fadeOutMusic(double) override { log_.push_back("fade music"); }

private:
    Lines& log_;
};

class RecordingPrizeWheelService : public IPrizeWheelService {
public:
    explicit RecordingPrizeWheelService(Lines& log) : log_(log) {}
    void dailyPrizeWheelRequest() override { log_.push_back("dailyPrizeWheelRequest"); }
    BaseSignal& prizeWheelResponse() override { return response_; }

private:
    Lines& log_;
    BaseSignal response_{"prizeWheelResponse"};
};

// What the wheel's bundle leaves out; everything is there by default.
struct DailySpinParts {
    bool animations = true;  // "OnShow", "ShowDaysAward" and "OnHide"
    std::string variables = "{}";
};

class DailySpinBed : public LobbyBed {
protected:
    static constexpr int WEDGES = 8;
    static constexpr int DAYS = 5;

    DailySpinBed() {
        registerControlsElements(*registry);
        factories->add("DailySpinView", [this](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
            wheel = std::make_shared<RecordingDailySpin>(log);
            return wheel;
        });
        // The recording class itself: the bed maps every screen to its journal mediator first.
        mediatorMap.map<RecordingDailySpin, DailySpinViewMediator>();
        injector->mapInstance<IPrizeWheelService>(service);
        injector->mapInstance<IPlayerService>(players);
        injector->mapInstance<IViralService>(viral);
        injector->mapInstance<IClientErrorReporter>(reports);
        injector->mapInstance<PopupSignal>(showSignal, "ShowDailyPrizeWheelSignal");
        injector->mapInstance<PopupSignal>(superWheelSignal, "ShowSuperWheelSignal");
        injector->mapValue("isInteractive", Value(interactivity));
        connections.push_back(superWheelSignal->add([this](const ValueList& values) {
            log.push_back("ShowSuperWheelSignal");
            superWheelDone = values.at(0).asHost<FunctionValue>();
        }));
        IChipSpinView::setInstance(chipSpin);
        slotsPlayer->setChips(10000);
        // Due: the last wheel one reset time before the bed's clock, which stands at 0.
        slotsPlayer->lastPrizeWheelReward = Date{-72000000};
    }
    ~DailySpinBed() override { IChipSpinView::setInstance({}); }

    static std::string tagged(const std::string& cls, const std::string& name, const std::string& tag,
                              const std::string& params = "") {
        return R"({"cls": ")" + cls + R"(", "customParams": {"tag": ")" + tag + R"("}, "params": {"name": ")" + name +
               "\"" + params + "}}";
    }
    std::string wheelLayout() const {
        std::string children = element("scene.display.Sprite", "Wheel", R"(, "x": 400, "y": 300)");
        children += "," + element("control.controls.Button", "CloseButton",
                                  R"(, "x": 600, "y": 500, "width": 100, "height": 40)");
        children += "," + element("layout.extensions.LabelOdometer", "TotalBonusLabel");
        for (int i = 0; i < WEDGES; ++i)
            children += "," + tagged("control.controls.Label", "WheelLabel" + std::to_string(i), "WheelLabel");
        for (int i = 0; i < DAYS; ++i) {
            children += "," + tagged("scene.display.Sprite", "Day" + std::to_string(i), "Day",
                                     ", \"x\": " + std::to_string(100 * i) + ", \"y\": 20");
            children += "," + tagged("layout.extensions.LabelOdometer", "DaysBonusLabel" + std::to_string(i),
                                     "DaysBonusLabel");
        }
        return layout(children);
    }
    std::string wheelAnimations() const {
        std::string set = R"({"OnStartSpin": {"duration": 0.2, "target": "TotalBonusLabel", "to": {"alpha": 1}},)"
                          R"( "OnAward": {"duration": 0.5, "target": "TotalBonusLabel", "to": {"alpha": 1}},)"
                          R"( "DimDay": {"duration": 0.2, "to": {"alpha": 0.5}})";
        if (wheelParts.animations) {
            set += R"(, "OnShow": {"duration": 0.5, "target": "Wheel", "to": {"alpha": 1}},)"
                   R"( "ShowDaysAward": {"duration": 0.5, "to": {"scaleX": 1.25}},)"
                   R"( "OnHide": {"duration": 0.3, "target": "Wheel", "to": {"alpha": 0}})";
        }
        return set + "}";
    }
    // The lobby with the wheel ready in it.
    std::shared_ptr<LobbyView> openWithWheel() {
        readyBundle("DailySpin", {{"DailySpin_layout", wheelLayout()},
                                  {"Animation", wheelAnimations()},
                                  {"Variables", wheelParts.variables}});
        open();
        validate();
        return lobby;
    }
    void closeLobby() {
        if (!lobby) return;
        lobby->removeFromParent();
        frame();
        lobby->dispose();
        lobby.reset();
        wheel.reset();
    }
    std::shared_ptr<DailySpinViewMediator> wheelMediator() const {
        return std::dynamic_pointer_cast<DailySpinViewMediator>(mediatorMap.mediatorOf(wheel));
    }

    // The demo answer: eight wedges of 100 to 800, wedge 3 (400) won, day 2 of the run, 650 paid.
    static std::shared_ptr<PrizeWheelPendingReward> answer(int wedges = WEDGES, int32_t wedgeIndex = 3) {
        auto reward = std::make_shared<PrizeWheelPendingReward>();
        reward->created = Date{1700000000000};
        for (int i = 0; i < wedges; ++i) reward->wedgeValues.push_back(100.0 * (i + 1));
        reward->wedgeIndex = wedgeIndex;
        reward->payoutAmount = 650;
        reward->activeDays = 2;
        auto days = Array::make();
        for (double v : {50, 100, 250}) days->push(Value(v));
        reward->dayValues = Value(days);
        return reward;
    }
    void answerWith(const std::shared_ptr<PrizeWheelPendingReward>& reward) {
        service->prizeWheelResponse().dispatch(Value(std::shared_ptr<HostObject>(reward)));
    }
    // The pop-up queue's turn, as the HUD's tick queues it.
    void queueWheel() {
        popups->enqueue("ShowDailyPrizeWheel", [this](PopupQueue::Done done) {
            showSignal->dispatch(ValueList{FunctionValue::ofAction([this, done] {
                log.push_back("wheel done");
                done();
            })});
        });
    }
    // A pop-up queued behind the wheel, which writes "Later" when its turn comes.
    void queueLater() {
        popups->enqueue("Later", [this](PopupQueue::Done done) {
            log.push_back("Later");
            done();
        });
    }
    // The lobby open, the answer in, the wheel's turn come and its spin started by hand.
    void spinStarted(const std::shared_ptr<PrizeWheelPendingReward>& reward, bool laterPopup = false) {
        openWithWheel();
        answerWith(reward);
        queueWheel();
        if (laterPopup) queueLater();
        step(5);
        wheelMediator()->startSequence();
    }
    void touchStage(TouchPhase phase) {
        Touch touch(1, phase, Point{10, 10});
        touch.setTarget(stage);
        TouchEvent event({touch});
        stage->dispatchEvent(event);
    }
    double rotation() const { return wheel->prizeWheel()->rotation(); }
    double total() const { return wheel->totalBonusLabel()->value(); }
    bool flag() const { return interactivity->get("DailySpin").asBool().value_or(false); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : log) n += l == line;
        return n;
    }

public:
    DailySpinParts wheelParts;
    std::shared_ptr<RecordingDailySpin> wheel;
    std::shared_ptr<RecordingPrizeWheelService> service = std::make_shared<RecordingPrizeWheelService>(log);
    std::shared_ptr<FakePlayers> players = std::make_shared<FakePlayers>(log);
    std::shared_ptr<HeldViral> viral = std::make_shared<HeldViral>(log);
    std::shared_ptr<HeldChipSpin> chipSpin = std::make_shared<HeldChipSpin>(log);
    std::shared_ptr<RecordingErrorReporter> reports = std::make_shared<RecordingErrorReporter>();
    std::shared_ptr<PopupSignal> showSignal = std::make_shared<PopupSignal>();
    std::shared_ptr<PopupSignal> superWheelSignal = std::make_shared<PopupSignal>();
    std::shared_ptr<FunctionValue> superWheelDone;
    Ref<Object> interactivity = Object::make();
};

}  // namespace lumi::testing
