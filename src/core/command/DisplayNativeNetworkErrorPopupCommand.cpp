#include "core/command/DisplayNativeNetworkErrorPopupCommand.h"

#include "core/model/NativePopupContent.h"
#include "core/record/Coercion.h"
#include "core/record/FunctionValue.h"
#include "core/signals/BaseSignal.h"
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
    injector.fill(popup_, "DisplayNativePopupCommandSignal");
}

void DisplayNativeNetworkErrorPopupCommand::execute() {
    if (alertUp() || !popup_) return;
    const int status = values_ && !values_->empty() ? Coercion::toInt32((*values_)[0]) : -1;
    std::shared_ptr<FunctionValue> retry =
        values_ && values_->size() > 1 ? (*values_)[1].asHost<FunctionValue>() : nullptr;
    const bool maintenance = status == 502 || status == 503;

    auto content = std::make_shared<NativePopupContent>();
    content->title = maintenance ? MAINTENANCE_TITLE : CONNECTION_TITLE;
    content->message = maintenance ? MAINTENANCE_MESSAGE : CONNECTION_MESSAGE;
    content->button1Text = RETRY;
    content->button1Callback = Value(std::shared_ptr<HostObject>(std::make_shared<FunctionValue>([retry](std::span<const Value>) {
        // The alert counts as gone only after the retry, so a request made during it is
        // dropped; and it is gone even when the retry throws, or every later network alert
        // would be dropped for the rest of the run.
        struct Down {
            ~Down() { alertUp() = false; }
        } down;
        if (retry) retry->call({});
        return Value();
    })));
    alertUp() = true;
    popup_->dispatch(ValueList{Value(std::shared_ptr<HostObject>(content))});
}

}  // namespace lumi
