/*
 * Opens, closes and pages the paytable in answer to a signal and four buttons. Listeners hold the
 * mediator weakly and forward to its private steps, which act on the view. Visibility is the only
 * open or closed state used here; the view handles the page itself. Closing is announced through a
 * second signal.
 */
#include "slotscreen/mediator/slots/SlotsTemplatePaytableViewMediator.h"

#include "core/signals/BaseSignal.h"
#include "core/signals/ShowPaytableSignal.h"
#include "platform/inject/Injector.h"
#include "resources/sounds/SoundManager.h"
#include "slotscreen/view/slots/SlotsTemplatePaytableView.h"

namespace lumi {

void SlotsTemplatePaytableViewMediator::inject(Injector& in) {
    BaseLayoutViewMediator::inject(in);
    // The injector is asked for the concrete signal type, while the field holds it as its base
    // class.
    std::shared_ptr<ShowPaytableSignal> show;
    if (in.fill(show, "ShowPaytableSignal")) showPaytable_ = show;
    in.fill(paytableClosed_, "PaytableClosedSignal");
    in.fill(sounds_);
}

std::shared_ptr<BaseLayoutView> SlotsTemplatePaytableViewMediator::getView() {
    return injectedView<SlotsTemplatePaytableView>();
}

// The cast is unchecked and relies on getView having supplied a view of this type.
std::shared_ptr<SlotsTemplatePaytableView> SlotsTemplatePaytableViewMediator::paytable() const {
    return std::static_pointer_cast<SlotsTemplatePaytableView>(screen());
}

// Builds a listener that runs the given step, or does nothing once the mediator is gone.
BaseLayoutViewMediator::EventListener SlotsTemplatePaytableViewMediator::pressed(
    void (SlotsTemplatePaytableViewMediator::*step)()) {
    std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
    return ListenerManager::eventListener([weak, step](Event&) {
        if (auto self = std::static_pointer_cast<SlotsTemplatePaytableViewMediator>(weak.lock())) ((*self).*step)();
    });
}

void SlotsTemplatePaytableViewMediator::registerListeners() {
    if (showPaytable_) {
        std::weak_ptr<BaseLayoutViewMediator> weak = weak_from_this();
        addControlSignalListener(*showPaytable_, ListenerManager::signalListener([weak](const ValueList& values) {
            auto self = std::static_pointer_cast<SlotsTemplatePaytableViewMediator>(weak.lock());
            // A signal without values, or with one that is not a number, opens page 0. A fraction
            // is cut toward zero, so 2.7 opens page 2.
            if (self) self->show(values.empty() ? 0 : static_cast<int32_t>(values[0].asNumber().value_or(0)));
        }));
    }
    // A missing button gets no listener, with a warning naming it and the screen.
    addButtonListeners("CloseButton", pressed(&SlotsTemplatePaytableViewMediator::close));
    addButtonListeners("ExitButton", pressed(&SlotsTemplatePaytableViewMediator::close));
    addButtonListeners("LeftArrowButton", pressed(&SlotsTemplatePaytableViewMediator::onLeft));
    addButtonListeners("RightArrowButton", pressed(&SlotsTemplatePaytableViewMediator::onRight));
}

// The paytable is hidden only after its layout is done, and stays so until show is called.
void SlotsTemplatePaytableViewMediator::layoutComplete() {
    if (auto view = paytable()) view->setVisible(false);
}

void SlotsTemplatePaytableViewMediator::show(int32_t page) {
    auto view = paytable();
    if (!view) return;
    // The page first, so that it shows already there.
    view->setPage(page);
    view->setVisible(true);
}

// The view is hidden before the signal goes out, so its listeners find the paytable already
// closed. The sound and the signal do not depend on the view being there.
void SlotsTemplatePaytableViewMediator::close() {
    if (auto view = paytable()) view->setVisible(false);
    if (sounds_) sounds_->playSoundFromList(CLOSE_SOUND);
    if (paytableClosed_) paytableClosed_->dispatch();
}

void SlotsTemplatePaytableViewMediator::onLeft() {
    if (auto view = paytable()) view->onLeftArrow();
}

void SlotsTemplatePaytableViewMediator::onRight() {
    if (auto view = paytable()) view->onRightArrow();
}

}  // namespace lumi
