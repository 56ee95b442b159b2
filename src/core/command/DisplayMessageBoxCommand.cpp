/*
 * Puts one message box on the "popup" layer: inject() collects the dispatched values and the
 * services, and execute() has the factories build the view from the first value, or reports a
 * client error carrying that value when no view comes.
 */
#include "core/command/DisplayMessageBoxCommand.h"

#include "core/error/ErrorReporting.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/inject/Injector.h"

namespace lumi {

void DisplayMessageBoxCommand::inject(Injector& injector) {
    injector.fill(values_);
    injector.fill(layers_);
    injector.fill(factories_);
    // Held weakly so that the command does not keep the container alive; an expired one ends in
    // the same error report as a missing screen.
    injector_ = injector.weak_from_this();
}

void DisplayMessageBoxCommand::execute() {
    // The look-up goes by the child's name, so a second box is held back only while the first one
    // is named VIEW_NAME.
    if (!layers_ || !layers_->hasLayer("popup") || layers_->layerGetChildByName("popup", VIEW_NAME)) return;
    const Value data = values_ && !values_->empty() ? (*values_)[0] : Value();
    auto injector = injector_.lock();
    auto box = factories_ && injector ? factories_->make(VIEW_CLASS, *injector, data) : nullptr;
    if (!box) {
        ErrorReporting::current().reportClientError("MessageBoxError", "No message box screen to show the message with",
                                                  std::nullopt, std::nullopt, data);
        return;
    }
    layers_->layerAddChild("popup", box);
}

}  // namespace lumi
