#include "core/command/DisplayNativeNetworkErrorPopupCommand.h"

#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "platform/device/AlertService.h"
#include "platform/inject/Injector.h"

namespace lumi {
namespace {

bool& alertUp() {
    static bool flag = false;
    return flag;
}

}  // namespace

bool DisplayNativeNetworkErrorPopupCommand::showing() { return alertUp(); }
void DisplayNativeNetworkErrorPopupCommand::resetClassState() { alertUp() = false; }

void DisplayNativeNetworkErrorPopupCommand::inject(Injector& injector) {
    injector.fill(values_);
    injector.fill(alerts_);
}

void DisplayNativeNetworkErrorPopupCommand::execute() {
    if (alertUp() || !alerts_) return;
    const int status = values_ && !values_->empty() ? Coercion::toInt32((*values_)[0]) : -1;
    std::shared_ptr<FunctionValue> retry =
        values_ && values_->size() > 1 ? (*values_)[1].asHost<FunctionValue>() : nullptr;
    const bool maintenance = status == 502 || status == 503;

    NativeAlert alert;
    alert.title = maintenance ? MAINTENANCE_TITLE : CONNECTION_TITLE;
    alert.message = maintenance ? MAINTENANCE_MESSAGE : CONNECTION_MESSAGE;
    alert.buttons.push_back({RETRY, [retry] {
                                 // The alert is gone even when the retry throws, or every later
                                 // network alert would be dropped for the rest of the run.
                                 struct Down {
                                     ~Down() { alertUp() = false; }
                                 } down;
                                 if (retry) retry->call({});
                             }});
    alertUp() = true;
    alerts_->show(std::move(alert));
}

}  // namespace lumi
