/*
 * Builds a screen by class name and places it on a layer, returning the view, or null when it
 * could not be placed.
 */
#include "server/processes/SessionViews.h"

#include <string>

#include "core/error/ErrorManager.h"
#include "core/error/ErrorReporting.h"
#include "core/error/IClientErrorReporter.h"
#include "core/view/DisplayFactories.h"
#include "core/view/ViewLayerManager.h"
#include "platform/display/DisplayObject.h"
#include "platform/inject/Injector.h"

namespace lumi {

std::shared_ptr<DisplayObject> SessionViews::add(Injector& injector, std::string_view layer, std::string_view className,
                                                 const Value& arguments) {
    auto factories = injector.get<DisplayFactories>();
    auto layers = injector.get<ViewLayerManager>();
    std::shared_ptr<DisplayObject> view = factories ? factories->make(className, injector, arguments) : nullptr;
    // This covers a missing factory registry, a class the registry could not make, and a missing
    // layer manager; in the last case a view already made is dropped here.
    if (!view || !layers) {
        const std::string message = "No screen class " + std::string(className) + " to put on \"" + std::string(layer) + "\"";
        if (auto errors = injector.get<IClientErrorReporter>()) {
            errors->reportClientError("SessionFlowError", message, "", std::nullopt, Value::null());
        } else {
            // Without a bound reporter the error goes to the process-wide one, so the failure is
            // still reported.
            ErrorReporting::current().reportClientError("SessionFlowError", message, std::nullopt, std::nullopt, Value::null());
        }
        return nullptr;
    }
    layers->layerAddChild(layer, view);
    return view;
}

}  // namespace lumi
