/*
 * Gathers the start-up wiring of the whole lobby: it passes the context to each feature's
 * bindings, then adds binders for the lobby's own records, screens and mediators. Screens are
 * registered as factories, so a view is built when its name is requested. A view constructor that
 * throws an Error is turned into a report and a null result, which keeps the exception from
 * reaching the caller.
 */
#include "lobby/context/LobbyStartupBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/error/ErrorReporting.h"
#include "core/error/IClientErrorReporter.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/view/DisplayFactories.h"
#include "lobby/context/ChallengeBindings.h"
#include "lobby/context/ChipSpinBindings.h"
#include "lobby/context/DailySpinBindings.h"
#include "lobby/context/LevelUpBindings.h"
#include "lobby/context/MenuBindings.h"
#include "lobby/context/SideBarBindings.h"
#include "lobby/context/SuperWheelBindings.h"
#include "lobby/mediator/lobby/LobbyControlsMediator.h"
#include "lobby/mediator/lobby/LobbyMediator.h"
#include "lobby/mediator/lobby/LobbyPageMediator.h"
#include "lobby/util/LobbyClasses.h"
#include "lobby/view/lobby/LobbyControlsView.h"
#include "lobby/view/lobby/LobbyPageView.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/value/Object.h"
#include "server/model/ICardGameSpecs.h"

namespace lumi {

namespace {

// Prefers the reporter mapped in the injector and falls back to the current global one, so an
// error is passed on even when no reporter has been bound.
void reportLobbyError(Injector& in, const Error& error) {
    if (auto errors = in.get<IClientErrorReporter>()) {
        errors->reportClientError("LobbyError", error.what(), "", std::nullopt, Value::null());
    } else {
        ErrorReporting::current().reportClientError("LobbyError", error.what(), std::nullopt, std::nullopt,
                                                    Value::null());
    }
}

}  // namespace

void registerLobbyScreen(DisplayFactories& views) {
    views.add("LobbyView", [](Injector& in, const Value& arguments) -> std::shared_ptr<DisplayObject> {
        // Both arguments are optional. For example, {section: null, specId: 7} makes a lobby with
        // no section and spec 7, while a null specId becomes -1, the value for no chosen machine.
        const auto args = arguments.asObject();
        const Value section = args ? args->get("section") : Value();
        const Value specId = args ? args->get("specId") : Value();
        try {
            return std::make_shared<LobbyView>(
                section.isNullish() ? std::nullopt : std::optional(Coercion::toText(section)),
                specId.isNullish() ? -1 : Coercion::toInt32(specId));
        } catch (const Error& error) {
            // A second lobby while one lives: reported, and none is placed.
            reportLobbyError(in, error);
            return nullptr;
        }
    });
}

void registerLobbyControls(DisplayFactories& views) {
    views.add(std::string(LobbyView::CONTROLS_CLASS), [](Injector& in, const Value&) -> std::shared_ptr<DisplayObject> {
        try {
            // The live lobby is looked up when the bar is requested, not when the factory is
            // registered, so the bar is tied to the lobby of that moment and the lobby has to be
            // made first.
            return std::make_shared<LobbyControlsView>(LobbyView::instance());
        } catch (const Error& error) {
            reportLobbyError(in, error);
            return nullptr;
        }
    });
}

void pairLobbyMediators(MediatorMap& mediators) {
    mediators.map<LobbyView, LobbyMediator>();
    // Pages get a mediator here but no named factory, unlike the lobby and its controls.
    mediators.map<LobbyPageView, LobbyPageMediator>();
    mediators.map<LobbyControlsView, LobbyControlsMediator>();
}

void addLobbyStartupBindings(SceneGameContext& context) {
    // Each feature adds its own step binders, so a new lobby feature needs its add() call in this
    // list to be wired at all.
    ChipSpinBindings::add(context);
    ChallengeBindings::add(context);
    DailySpinBindings::add(context);
    MenuBindings::add(context);
    SideBarBindings::add(context);
    LevelUpBindings::add(context);
    SuperWheelBindings::add(context);
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairLobbyMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerLobbyClasses(ClassRegistry::shared());
        // The lobby lists no card-table games until their subsystem binds its specs.
        if (!c.injector()->hasMapping<ICardGameSpecs>()) {
            c.injector()->mapSingletonFactory<ICardGameSpecs>(
                [](Injector&) { return std::make_shared<ICardGameSpecs>(); });
        }
        auto views = c.injector()->get<DisplayFactories>();
        registerLobbyScreen(*views);
        registerLobbyControls(*views);
    });
}

}  // namespace lumi
