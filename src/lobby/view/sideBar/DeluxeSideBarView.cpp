/*
 * Registers itself as the one live bar, collects its signals in inject, and finds its buttons once
 * the layout is complete. A press passes through the guard in takeButton to a handler: three of
 * them queue a pop-up, while the tournament one raises the slide-out signal, hides this bar and
 * waits for the slide-in signal to show it again. Show and hide animations all go through
 * playTracked, so a new one replaces the one running. The registration is given up at disposal or,
 * failing that, at destruction.
 */
#include "lobby/view/sideBar/DeluxeSideBarView.h"

#include <functional>
#include <string>

#include "core/model/ConsoleModel.h"
#include "core/record/FunctionValue.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/DisplayFactories.h"
#include "platform/error/Error.h"
#include "platform/event/Event.h"
#include "platform/inject/Injector.h"
#include "platform/tween/Animation.h"
#include "platform/ui/Button.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

// The function-local static starts as null and is shared by all calls. Returning a reference lets
// the constructor and releaseInstance write it; the pointer owns nothing, so it must be cleared
// before the bar's memory goes.
DeluxeSideBarView*& live() {
    static DeluxeSideBarView* bar = nullptr;
    return bar;
}

}  // namespace

DeluxeSideBarView* DeluxeSideBarView::instance() { return live(); }

DeluxeSideBarView::DeluxeSideBarView() {
    // The check comes before the assignment, and an object whose constructor throws does not run
    // its own destructor, so a refused second bar leaves the first one registered.
    if (live()) throw Error(SINGLETON_ERROR, 0, "Error");
    live() = this;
    setName(NAME);
    setLayoutName(LAYOUT);
    _showActivity = false;
}

DeluxeSideBarView::~DeluxeSideBarView() { releaseInstance(); }

void DeluxeSideBarView::releaseInstance() {
    // dispose, onDispose and the destructor all come here, so it must bear repeated calls. The
    // comparison also keeps an old bar that is destroyed late from clearing the registration of a
    // newer one.
    if (live() == this) live() = nullptr;
}

void DeluxeSideBarView::dispose() {
    // Cleared first, so that a new bar may be made while this one is torn down.
    releaseInstance();
    BaseLayoutView::dispose();
}

void DeluxeSideBarView::onDispose() {
    releaseInstance();
    // Ends a wait begun by onTournament, so that a later slide-in does not reach a disposed bar.
    slidIn_.disconnect();
}

void DeluxeSideBarView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(popups_);
    in.fill(showSuperWheel_, "ShowSuperWheelSignal");
    in.fill(showBank_, "ShowBankSignal");
    in.fill(showChallenges_, "ShowChallengesSignal");
    in.fill(slideOut_, SLIDE_OUT_SIGNAL);
    in.fill(slideIn_, SLIDE_IN_SIGNAL);
    // Sub-views join before the screen reaches the stage, once.
    if (subViewsMade_) return;
    // Set before the panel is made, so a panel that could not be made is not tried again, or
    // warned about again, on another inject.
    subViewsMade_ = true;
    makeAdPanel(in);
}

void DeluxeSideBarView::makeAdPanel(Injector& in) {
    std::shared_ptr<DisplayFactories> factories;
    in.fill(factories);
    auto arguments = Object::make();
    arguments->set("placement", Value(AD_PLACEMENT));
    adPanel_ = std::dynamic_pointer_cast<BaseLayoutView>(factories ? factories->make(AD_PANEL_CLASS, in, Value(arguments))
                                                                   : nullptr);
    // Null stands for three cases: no factories, nothing made for the class, or something made
    // that is not a BaseLayoutView. The bar goes on without its panel in each of them, and the
    // warning is written only if there is a console.
    if (!adPanel_) {
        std::shared_ptr<ConsoleModel> console;
        in.fill(console);
        if (console) console->logWarning(std::string(NAME) + ": no screen class \"" + AD_PANEL_CLASS + "\".");
        return;
    }
    addSubView(AD_PANEL_HOST, adPanel_);
}

void DeluxeSideBarView::layoutComplete() {
    wheelButton_ = takeButton("SuperWheel_Btn", &DeluxeSideBarView::onWheel);
    tournamentButton_ = takeButton("Tournament_Btn", &DeluxeSideBarView::onTournament);
    bankButton_ = takeButton("Bank_Btn", &DeluxeSideBarView::onBank);
    missionsButton_ = takeButton("Missions_Btn", &DeluxeSideBarView::onMissions);
}

// One handler body serves all four buttons, with the member pointer choosing the action. It
// captures weak handles, since strong ones would let the listener keep the bar and the button
// alive. A layout without the button yields null, which setButtonsEnabled allows for.
std::shared_ptr<ui::Button> DeluxeSideBarView::takeButton(std::string_view name, void (DeluxeSideBarView::*pressed)()) {
    auto button = std::dynamic_pointer_cast<ui::Button>(getControl(name, true));
    if (!button) return nullptr;
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    std::weak_ptr<ui::Button> weakButton = button;
    listenerManager().addEventListener<Event>(*button, ui::Button::TRIGGERED, [weak, weakButton, pressed](Event&) {
        auto self = std::static_pointer_cast<DeluxeSideBarView>(weak.lock());
        auto pressedButton = weakButton.lock();
        // A disabled button does nothing, whoever raises its trigger.
        if (self && !self->removed() && pressedButton && pressedButton->isEnabled()) ((*self).*pressed)();
    });
    return button;
}

void DeluxeSideBarView::queue(const char* entry, const std::shared_ptr<PopupSignal>& signal) {
    if (!popups_) return;
    // The entry copies the signal pointer and not the bar, so it can still run after the bar is
    // gone. The queue's `done` travels as the signal's only argument: the entry ends when a
    // receiver calls it, and the dispatch returning does not end it.
    popups_->enqueue(entry, [signal](std::function<void()> done) {
        // Without the signal nothing would ever end the entry: the queue goes on at once.
        if (!signal) return done();
        signal->dispatch(ValueList{FunctionValue::ofAction(std::move(done))});
    });
}

void DeluxeSideBarView::onWheel() { queue("ShowSuperWheel", showSuperWheel_); }

// Whatever the bank holds, unlike the lobby HUD's bank icon.
void DeluxeSideBarView::onBank() { queue("ShowBank", showBank_); }

void DeluxeSideBarView::onMissions() { queue("ShowChallenges", showChallenges_); }

void DeluxeSideBarView::onTournament() {
    // With no tournament side bar on the screen nothing would slide back in to bring this bar
    // back, so the button does nothing.
    if (!slideOut_ || !slideIn_ || slideOut_->numListeners() == 0) return;
    slideOut_->dispatch();
    // A second press before the slide-in drops the earlier wait, so one slide-in plays the show
    // animation once.
    slidIn_.disconnect();
    std::weak_ptr<EventDispatcher> weak = weak_from_this();
    slidIn_ = listenerManager().addOnceListener(*slideIn_, [weak](const ValueList&) {
        auto self = std::static_pointer_cast<DeluxeSideBarView>(weak.lock());
        if (self && !self->removed()) self->playTracked(ON_SHOW);
    });
    playTracked(ON_HIDE);
}

void DeluxeSideBarView::showNonFtueContent() { playTracked(ON_SHOW); }

void DeluxeSideBarView::hideNonFtueContent() { playTracked(ON_HIDE); }

void DeluxeSideBarView::playTracked(std::string_view name) {
    auto scheduler = viewProcessManager();
    if (!scheduler) return;
    scheduler->killTween(ON_SHOW);
    scheduler->killTween(ON_HIDE);
    // With no animation of that name nothing is tracked, though whatever was running has been
    // stopped by then.
    if (auto played = playAnimation(name)) scheduler->addTween(name, played);
}

void DeluxeSideBarView::setButtonsEnabled(bool enabled) {
    // The buttons are null until layoutComplete has run, so a call before that has no effect and
    // is not remembered. Disabling also stops the press handlers, as takeButton's guard reads
    // isEnabled.
    for (const auto& button : {bankButton_, missionsButton_, wheelButton_, tournamentButton_}) {
        if (button) button->setIsEnabled(enabled);
    }
}

void DeluxeSideBarView::disableButtons() { setButtonsEnabled(false); }

void DeluxeSideBarView::enableButtons() { setButtonsEnabled(true); }

}  // namespace lumi
