#include "extras/context/ExtrasStartupBindings.h"

#include <typeindex>

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "core/view/DisplayFactories.h"
#include "extras/mediator/slots/SlotsTemplatePickGameMediator.h"
#include "extras/mediator/slots/SlotsTournamentCompleteMediator.h"
#include "extras/mediator/slots/SlotsTournamentFinishedMediator.h"
#include "extras/mediator/slots/SlotsTournamentRefundMediator.h"
#include "extras/service/CompetitionService.h"
#include "extras/util/ExtrasClasses.h"
#include "extras/view/slots/SlotsTemplatePickGameView.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/view/ScreenServices.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "slotscreen/view/slots/SlotsBonusGameArguments.h"

namespace lumi {

void registerExtrasScreens(DisplayFactories& views, ReflectRegistry* registry) {
    views.add(SlotsTemplatePickGameView::CLASS_NAME, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
        auto args = arguments.asHost<SlotsBonusGameArguments>();
        if (!args) return nullptr;
        return std::make_shared<SlotsTemplatePickGameView>(args->specId, args->bonusOutcome, args->controls,
                                                           args->themeBundle);
    });
    // The control bar's tournament pop-ups, in place of its stand-ins.
    views.add(SlotsTournamentCompleteView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<SlotsTournamentCompleteView>();
    });
    views.add(SlotsTournamentRefundView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<SlotsTournamentRefundView>();
    });
    views.add(SlotsTournamentFinishedView::CLASS_NAME, [](Injector&, const Value&) -> std::shared_ptr<DisplayObject> {
        return std::make_shared<SlotsTournamentFinishedView>();
    });
    if (!registry) return;
    if (!registry->findClass(std::type_index(typeid(SlotsTemplateBonusGameView))))
        registry->add(SlotsTemplateBonusGameView::reflectClass());
    if (!registry->findClass(std::type_index(typeid(SlotsTemplatePickGameView))))
        registry->add(SlotsTemplatePickGameView::reflectClass());
}

void pairExtrasMediators(MediatorMap& mediators) {
    mediators.map<SlotsTemplatePickGameView, SlotsTemplatePickGameMediator>();
    mediators.map<SlotsTournamentCompleteView, SlotsTournamentCompleteMediator>();
    mediators.map<SlotsTournamentRefundView, SlotsTournamentRefundMediator>();
    mediators.map<SlotsTournamentFinishedView, SlotsTournamentFinishedMediator>();
}

void addExtrasStartupBindings(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairExtrasMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerExtrasClasses(ClassRegistry::shared());
        if (auto views = c.injector()->get<DisplayFactories>()) registerExtrasScreens(*views, ScreenServices::registry().get());
    });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        c.injector()->mapSingletonFactory<ICompetitionService>([](Injector& in) -> std::shared_ptr<ICompetitionService> {
            return std::make_shared<CompetitionService>(makeServiceDependencies(in));
        });
    });
}

}  // namespace lumi
