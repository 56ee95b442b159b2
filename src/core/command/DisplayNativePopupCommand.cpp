/*
 * Translates the dispatched popup content into a native alert, wrapping each button's function
 * value as a plain callback. Without content or an alert service nothing is shown.
 */
#include "core/command/DisplayNativePopupCommand.h"

#include "core/model/NativePopupContent.h"
#include "core/record/FunctionValue.h"
#include "platform/device/AlertService.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

// Gives an empty function when the value holds no function, so the button still appears but has no
// callback. The lambda shares ownership of the function, because a press can come after this
// command is gone.
std::function<void()> pressOf(const Value& callback) {
    auto function = callback.asHost<FunctionValue>();
    if (!function) return nullptr;
    return [function] { function->call({}); };
}

}  // namespace

void DisplayNativePopupCommand::inject(Injector& injector) {
    injector.fill(values_);
    injector.fill(alerts_);
}

void DisplayNativePopupCommand::execute() {
    auto content = values_ && !values_->empty() ? (*values_)[0].asHost<NativePopupContent>() : nullptr;
    if (!content || !alerts_) return;
    NativeAlert alert;
    alert.title = content->title;
    alert.message = content->message;
    alert.buttons.push_back({content->button1Text, pressOf(content->button1Callback)});
    if (content->button2Text && !content->button2Text->empty()) {
        alert.buttons.push_back({*content->button2Text, pressOf(content->button2Callback)});
    }
    alerts_->show(std::move(alert));
}

}  // namespace lumi
