/*
 * Sends the game-interactive signal from layout completion, then looks up the version label.
 */
#include "screen/view/LoginView.h"

#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "platform/ui/Label.h"

namespace lumi {

LoginView::LoginView() {
    setName(NAME);
    setLayoutName(LAYOUT);
}

void LoginView::inject(Injector& in) {
    BaseLayoutView::inject(in);
    in.fill(gameInteractive_, "GameInteractiveSignal");
}

void LoginView::layoutComplete() {
    // The flag is set before dispatching, so a repeated or nested completion does not announce
    // again.
    if (!announced_) {
        announced_ = true;
        if (gameInteractive_) gameInteractive_->dispatch();
    }
    versionNumber_ = std::dynamic_pointer_cast<ui::Label>(getControl(VERSION_LABEL));
}

}  // namespace lumi
