/*
 * Stands in for a screen with an empty layout and, if it was given a signal name, completes each
 * pop-up dispatched on that signal. Injection must come before the stage, where the listener is
 * added.
 */
#include "controls/view/StandInScreen.h"

#include "core/record/FunctionValue.h"
#include "core/signals/PopupSignal.h"
#include "platform/inject/Injector.h"

namespace lumi {

StandInScreen::StandInScreen(std::string name, std::string popupSignal) : popupSignal_(std::move(popupSignal)) {
    setName(std::move(name));
    setLayoutName(std::string(DEFAULT_LAYOUT_NAME));
}

void StandInScreen::inject(Injector& in) {
    BaseLayoutView::inject(in);
    if (!popupSignal_.empty()) in.fill(signal_, popupSignal_);
}

void StandInScreen::addedToStage() {
    if (!signal_) return;
    addNamedSignal(*signal_, ListenerManager::signalListener([this](const ValueList& values) {
                       const auto done = values.empty() ? nullptr : values[0].asHost<FunctionValue>();
                       // Counted before the call, and also when the first value holds no function.
                       ++closed_;
                       if (done) done->call({});
                   }),
                   popupSignal_);
}

}  // namespace lumi
