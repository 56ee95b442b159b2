/*
 * Registers the side bar's factory during start-up and shields its callers from a failed
 * construction. There is one binder and no casino wiring, as no mediator is paired.
 */
#include "lobby/context/SideBarBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/error/ErrorReporting.h"
#include "core/view/DisplayFactories.h"
#include "lobby/view/sideBar/DeluxeSideBarView.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"

namespace lumi {

void SideBarBindings::registerScreen(DisplayFactories& factories) {
    factories.add(DeluxeSideBarView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        // A second bar while one lives is reported, and none is placed.
        try {
            return std::make_shared<DeluxeSideBarView>();
        } catch (const Error& error) {
            // The class name serves as the error's label, and the report goes through the global
            // reporter since the factory leaves its injector unused.
            ErrorReporting::current().reportClientError(DeluxeSideBarView::CLASS_NAME, error.what(), std::nullopt,
                                                        std::nullopt, Value::null());
            // Callers must accept null as the answer for a bar that could not be made.
            return nullptr;
        }
    });
}

void SideBarBindings::add(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreen(*factories);
    });
}

}  // namespace lumi
