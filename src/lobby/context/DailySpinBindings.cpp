/*
 * Brings the daily wheel into a game context in three parts, each tied to its own step: the
 * mediator pairing, the screen factory and the request service. Nothing is built here at once; the
 * view and the service come from factories that run on demand.
 */
#include "lobby/context/DailySpinBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/signals/BaseSignal.h"
#include "core/view/DisplayFactories.h"
#include "lobby/mediator/dailySpin/DailySpinViewMediator.h"
#include "lobby/service/PrizeWheelService.h"
#include "lobby/view/dailySpin/DailySpinView.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"

namespace lumi {

void DailySpinBindings::registerScreen(DisplayFactories& factories) {
    factories.add("DailySpinView", [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<DailySpinView>();
    });
}

void DailySpinBindings::pairMediator(MediatorMap& mediators) { mediators.map<DailySpinView, DailySpinViewMediator>(); }

void DailySpinBindings::bindService(Injector& injector) {
    injector.mapSingletonFactory<PrizeWheelService>([](Injector& in) -> std::shared_ptr<PrizeWheelService> {
        std::shared_ptr<BaseSignal> refresh;
        // BaseSignal is a general type, so the name is what picks the signal wanted. The service
        // is then built around that refresh signal and the dependencies drawn from the same
        // injector.
        in.fill(refresh, "PlayerDataCommandSignal");
        return std::make_shared<PrizeWheelService>(makeServiceDependencies(in), refresh);
    });
    injector.mapAlias<IPrizeWheelService, PrizeWheelService>();
}

void DailySpinBindings::add(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairMediator(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        if (auto factories = c.injector()->get<DisplayFactories>()) registerScreen(*factories);
    });
    // bindService takes a reference, so the context needs its injector by this step.
    context.addStepBinder("startup3", [](SceneGameContext& c) { bindService(*c.injector()); });
}

}  // namespace lumi
