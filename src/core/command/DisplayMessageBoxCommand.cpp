/*
 * Passes the first dispatched value to the message box queue if one was injected, and otherwise
 * shows the box itself when the "popup" layer exists and holds no box. execute() works only from
 * what inject() stored.
 */
#include "core/command/DisplayMessageBoxCommand.h"

#include "core/error/ErrorReporting.h"
#include "core/view/DisplayFactories.h"
#include "core/view/MessageBoxQueue.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/inject/Injector.h"

namespace lumi {

void DisplayMessageBoxCommand::inject(Injector& injector) {
    injector.fill(values_);
    injector.fill(layers_);
    injector.fill(factories_);
    injector.fill(queue_);
    injector_ = injector.weak_from_this();
}

void DisplayMessageBoxCommand::execute() {
    // A missing or empty list gives an undefined Value, which is still passed on as the request.
    const Value data = values_ && !values_->empty() ? (*values_)[0] : Value();
    if (queue_) {
        queue_->request(data);
        return;
    }
    if (!layers_ || !layers_->hasLayer("popup")) return;
    if (layers_->layerGetChildByName("popup", VIEW_NAME)) {
        ErrorReporting::current().reportClientError("MessageBoxError",
                                                  "A message box is open and no queue keeps this one until it closes",
                                                  std::nullopt, std::nullopt, data);
        return;
    }
    // Locking keeps the injector alive while the box is shown; if it is already gone, show() gets
    // null.
    auto injector = injector_.lock();
    MessageBoxQueue::show(*layers_, factories_.get(), injector.get(), data);
}

}  // namespace lumi
