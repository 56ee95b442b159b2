/*
 * Takes the wheel from injection to the open screen: layoutComplete connects the signals and asks
 * for a result when one is due, onAnswer writes that result into the controls, and onShow makes
 * the screen visible and leads to opened, which arms the two triggers of startSequence. An answer
 * has to be stored before a show can open anything; without one the queue gets its turn back at
 * once. Callbacks hold the mediator weakly, so a late signal, touch or tween does nothing once it
 * is gone. The flags started_, showing_ and closing_ are shared with the spin and close steps and
 * decide which of them may still run.
 */
#include "lobby/mediator/dailySpin/DailySpinViewMediator.h"

#include <cmath>
#include <string>

#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "core/error/IClientErrorReporter.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IViralService.h"
#include "core/signals/PopupSignal.h"
#include "lobby/dataModel/spec/PrizeWheelSpec.h"
#include "lobby/service/IPrizeWheelService.h"
#include "lobby/view/dailySpin/DailySpinView.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/inject/Injector.h"
#include "platform/text/TextField.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "screen/util/IOdometer.h"
#include "server/dataModel/PrizeWheelPendingReward.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/service/IPlayerService.h"

namespace lumi {
namespace {

// A tuning value: the key's number when it is there and not null, else the default.
double tuned(const Value& variables, const char* key, double fallback) {
    const auto object = variables.asObject();
    if (!object || !object->has(key)) return fallback;
    const Value& value = object->get(key);
    if (value.isNullish()) return fallback;
    const double number = Coercion::toNumber(value);
    // A NaN or an infinity yields the default as well, so neither can reach a delay or the cast of
    // the loop count in tuning().
    return std::isfinite(number) ? number : fallback;
}

}  // namespace

DailySpinViewMediator::~DailySpinViewMediator() { dropListeners(); }

void DailySpinViewMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    in.fill(service_);
    in.fill(player_);
    in.fill(players_);
    in.fill(viral_);
    in.fill(errors_);
    in.fill(scheduler_);
    in.fill(showSignal_, SHOW_SIGNAL);
    in.fill(superWheelSignal_, SUPER_WHEEL_SIGNAL);
    Value flags;
    // Without an object under this name interactivity_ stays null, and setInteractive then does
    // nothing.
    if (in.fill(flags, "isInteractive")) interactivity_ = flags.asObject();
    if (in.fill(specs_) && specs_) spec_ = specs_->getSpecAs<PrizeWheelSpec>("PrizeWheelSpec", 1);
}

// Only a weak reference is kept, so the mediator does not prolong the life of the screen. view()
// gives null before this has run and after the screen is gone, which is why the steps test it
// before use.
std::shared_ptr<BaseLayoutView> DailySpinViewMediator::getView() {
    auto view = injectedView<DailySpinView>();
    view_ = view;
    return view;
}

// For signals, tweens and delayed calls that may outlive the mediator. The lock is held for the
// length of the call, so the object cannot be destroyed in the middle of its own step. A
// shared_ptr must already own the mediator when this is called, or shared_from_this throws.
std::function<void()> DailySpinViewMediator::whileAlive(void (DailySpinViewMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    return [weak, step] {
        if (auto me = std::static_pointer_cast<DailySpinViewMediator>(weak.lock())) ((*me).*step)();
    };
}

double DailySpinViewMediator::now() const { return scheduler_ ? scheduler_->clientTime() : 0; }

// The variables are read anew on each call, so a changed value counts from the next spin or delay
// on. Without a screen the defaults of Tuning come back.
DailySpinViewMediator::Tuning DailySpinViewMediator::tuning() const {
    Tuning t;
    auto screen = view();
    if (!screen) return t;
    const Value& variables = screen->variables();
    const double loops = tuned(variables, "spinLoops", t.spinLoops);
    // The range is limited before the cast, because converting a negative or too large double to
    // unsigned is undefined. So 2.9 loops become 2, -1 becomes 0 and 5e6 becomes 1000000.
    t.spinLoops = loops > 0 ? static_cast<unsigned>(std::min(loops, 1e6)) : 0;
    t.spinDuration = tuned(variables, "spinDuration", t.spinDuration);
    t.sequenceStartTime = tuned(variables, "sequenceStartTime", t.sequenceStartTime);
    t.autoCloseTime = tuned(variables, "autoCloseTime", t.autoCloseTime);
    return t;
}

void DailySpinViewMediator::layoutComplete() {
    auto screen = view();
    if (!screen) return;
    std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
    if (showSignal_) {
        addNamedSignal(*showSignal_, ListenerManager::signalListener([weak](const ValueList& values) {
                           auto me = std::static_pointer_cast<DailySpinViewMediator>(weak.lock());
                           if (!me) return;
                           // The done callback travels as the last value of the signal. The
                           // wrapper below accepts its absence, so onShow need not know whether
                           // the signal carried one.
                           const auto done = values.empty() ? nullptr : values.back().asHost<FunctionValue>();
                           me->onShow([done] {
                               if (done) done->call({});
                           });
                       }),
                       SHOW_SIGNAL);
    }
    if (service_) {
        addNamedSignal(service_->prizeWheelResponse(), ListenerManager::signalListener([weak](const ValueList& values) {
                           auto me = std::static_pointer_cast<DailySpinViewMediator>(weak.lock());
                           // A response whose first value is not a reward is ignored, and an
                           // earlier answer stays in place.
                           auto reward = values.empty() ? nullptr : values[0].asHost<PrizeWheelPendingReward>();
                           if (me && reward) me->onAnswer(reward);
                       }),
                       "prizeWheelResponse");
    }
    if (auto button = screen->closeButton()) {
        // Stays disabled until startSequence has set the wheel turning.
        button->setIsEnabled(false);
        addListener(button.get(), ui::Button::TRIGGERED, ListenerManager::eventListener([weak](Event&) {
                        if (auto me = std::static_pointer_cast<DailySpinViewMediator>(weak.lock())) me->close();
                    }));
    }
    if (auto total = screen->totalBonusLabel()) {
        total->setDuration(COUNT_SECONDS);
        total->force(0);
    }
    screen->setVisible(false);
    // The request comes last: the response listener is connected and the counter stands at 0 by
    // now, so even an answer given during this call is handled.
    if (service_ && player_ && player_->dailyPrizeWheelAvailable()) service_->dailyPrizeWheelRequest();
}

void DailySpinViewMediator::onRemoveFromStage() {
    dropListeners();
    // A wheel that leaves with the lobby while it shows would hold the pop-up queue and the
    // interactivity flag for ever: both are let go.
    if (showing_) {
        setInteractive(false);
        finish();
    }
}

// Covers the connections this class holds itself, not those registered through addNamedSignal or
// addListener. Both the destructor and the removal from the stage call it, so it has to bear being
// run twice.
void DailySpinViewMediator::dropListeners() {
    stageTouch_.disconnect();
    wheelFrame_.disconnect();
    spinComplete_.disconnect();
    countComplete_.disconnect();
}

void DailySpinViewMediator::onAnswer(const std::shared_ptr<PrizeWheelPendingReward>& reward) {
    answer_ = reward;
    // Cleared with each new answer, since startSequence refuses to spin while it is set.
    started_ = false;
    auto screen = view();
    if (!screen) return;
    const int today = reward->activeDays;
    if (auto day = screen->getControlFromGroup("Day", today, true)) {
        screen->setContextValue("dayX", Value(day->x()));
        screen->setContextValue("dayY", Value(day->y()));
    }
    screen->setContextValue("currentDay", Value(today));
    screen->setContextValue("awardedWedge", Value(reward->wedgeIndex));
    // activeDays serves as the zero-based index of today. With 2, days 0 and 1 are dimmed and day
    // 2 is not; the group length ends the loop when the number runs past the last day.
    for (int i = 0; i < today && i < screen->getControlGroupLength("Day"); ++i) {
        if (auto day = screen->getControlFromGroup("Day", i, true)) screen->playAnimation("DimDay", day);
    }
    if (auto total = screen->totalBonusLabel()) {
        total->setDuration(COUNT_SECONDS);
        total->force(0);
    }
    auto formatter = std::make_shared<DefaultNumberFormatter>();
    formatter->setAbbreviation(std::string(NumberFormatter::NONE));
    for (std::size_t i = 0; i < reward->wedgeValues.size(); ++i) {
        const auto label = screen->getControlFromGroup("WheelLabel", static_cast<int>(i), true);
        // Fractions are cut off before formatting, so 1250.9 is formatted as 1250.
        const std::string text = formatter->format(std::floor(reward->wedgeValues[i]));
        if (auto kitLabel = std::dynamic_pointer_cast<ui::Label>(label)) {
            kitLabel->setText(text);
        } else if (auto field = std::dynamic_pointer_cast<TextField>(label)) {
            field->setText(text);
        }
    }
    if (const auto days = reward->dayValues.asArray()) {
        for (std::size_t i = 0; i < days->size(); ++i) {
            if (auto odometer = screen->getOdometerFromGroup("DaysBonusLabel", static_cast<int>(i), true)) {
                odometer->setValue(Coercion::toNumber(days->at(i)));
            }
        }
    }
}

void DailySpinViewMediator::onShow(std::function<void()> done) {
    auto screen = view();
    // Without a screen or an answer, or while the player's ftue is set, the turn is handed back at
    // once so that the queue does not wait for a screen that never opens.
    if (!screen || !answer_ || (player_ && player_->ftue)) {
        if (done) done();
        return;
    }
    // The state has to be complete before playTracked, which calls opened directly when there is
    // no OnShow animation to wait for.
    done_ = std::move(done);
    showing_ = true;
    closing_ = false;
    screen->playSound("OnShow");
    screen->playMusicList("Music");
    screen->setVisible(true);
    setInteractive(true);
    playTracked("OnShow", nullptr, &DailySpinViewMediator::opened);
}

void DailySpinViewMediator::opened() {
    auto screen = view();
    // close() finishes the OnShow tween by name. Should that lead here after the spin has begun,
    // started_ keeps the triggers from being armed again.
    if (!screen || started_) return;
    // Two triggers compete for startSequence: a finished touch on the stage and the named delayed
    // call. The first to get through removes the other there.
    stageTouch_.disconnect();
    if (auto stage = screen->stage()) {
        std::weak_ptr<BaseLayoutViewMediator> weak = shared_from_this();
        stageTouch_ = stage->addEventListener<TouchEvent>(TouchEvent::TOUCH, [weak](TouchEvent& event) {
            bool ended = false;
            for (const auto& touch : event.touches()) ended = ended || touch.phase() == TouchPhase::Ended;
            if (!ended) return;
            if (auto me = std::static_pointer_cast<DailySpinViewMediator>(weak.lock())) me->startSequence();
        });
    }
    if (const auto& local = screen->viewProcessManager()) {
        local->delayCallNamed(whileAlive(&DailySpinViewMediator::startSequence), tuning().sequenceStartTime,
                              SEQUENCE_START);
    }
}

void DailySpinViewMediator::setInteractive(bool on) {
    if (interactivity_) interactivity_->set(INTERACTIVE_FLAG, Value(on));
}

void DailySpinViewMediator::playTracked(const char* name, const std::shared_ptr<DisplayObject>& target,
                                        void (DailySpinViewMediator::*then)()) {
    auto screen = view();
    if (!screen) return;
    const auto& local = screen->viewProcessManager();
    auto played = screen->playAnimation(name, target);
    if (!played || !local) {
        // Nothing to wait for: the flow goes on at once.
        if (then) (this->*then)();
        return;
    }
    if (then) {
        auto step = whileAlive(then);
        played->setCallback(TweenEvent::Complete, [step](Animation&, const ValueList&) { step(); });
    }
    // An earlier run under this name is finished first, so the name stands for the new tween alone
    // and close() can finish it by that name.
    local->completeTween(name);
    local->addTween(name, played);
}

}  // namespace lumi
