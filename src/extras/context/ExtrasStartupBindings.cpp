/*
 * Hooks the extras' screens, mediators and services into a game context as callbacks on named
 * start-up steps. addExtrasStartupBindings only stores these callbacks; when they run, one fills
 * DisplayFactories with makers, one fills the MediatorMap and one binds the two services in the
 * injector. No screen or service is built while this happens: a maker builds its view when its
 * name is asked for, and a service waits for its first request. A view's maker and its mediator
 * pairing are registered apart from each other, so a new screen usually needs an entry in both
 * lists.
 */
#include "extras/context/ExtrasStartupBindings.h"

#include <typeindex>

#include "core/context/MobileSceneGameContext.h"
#include "core/context/SceneGameContext.h"
#include "core/error/ErrorReporting.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/view/DisplayFactories.h"
#include "extras/mediator/brimble/BrimbleTemplateMediator.h"
#include "extras/mediator/slots/MyTournamentsMediator.h"
#include "extras/mediator/slots/SlotsProgressiveMediator.h"
#include "extras/mediator/slots/SlotsProgressivePopupMediator.h"
#include "extras/mediator/slots/SlotsSideBarMediator.h"
#include "extras/mediator/slots/SlotsTemplatePickGameMediator.h"
#include "extras/mediator/slots/SlotsTemplateWheelBonusGameMediator.h"
#include "extras/mediator/slots/SlotsTournamentCompleteMediator.h"
#include "extras/mediator/slots/SlotsTournamentFinishedMediator.h"
#include "extras/mediator/slots/SlotsTournamentRefundMediator.h"
#include "extras/service/CompetitionService.h"
#include "extras/service/SlotsTournamentsService.h"
#include "extras/util/ExtrasClasses.h"
#include "extras/mediator/competition/CompetitionAwardMediator.h"
#include "extras/mediator/competition/CompetitionInfoMediator.h"
#include "extras/mediator/competition/CompetitionNoAwardMediator.h"
#include "extras/mediator/competition/CompetitionPrizesMediator.h"
#include "extras/mediator/competition/EndOfCompetitionAwardMediator.h"
#include "extras/view/brimble/BrimbleTemplateView.h"
#include "extras/view/slots/MyTournamentsView.h"
#include "extras/view/slots/SlotsSideBarView.h"
#include "extras/view/slots/SlotsTemplatePickGameView.h"
#include "extras/view/slots/SlotsTemplateWheelBonusGameView.h"
#include "platform/error/Error.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Object.h"
#include "screen/view/ScreenServices.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "slotscreen/view/slots/SlotsBonusGameArguments.h"

namespace lumi {

namespace {

// A second pop-up or side bar while one lives is reported, and none is placed.
template <typename Make>
std::shared_ptr<DisplayObject> makeReported(const char* what, Make make) {
    // The constructor has to run inside make, called from within this block: a view built
    // beforehand and passed in would throw before the try is entered. Only Error is caught, so
    // other exceptions still reach the caller.
    try {
        return make();
    } catch (const Error& error) {
        // The caller receives the same empty result as for an unregistered name, so this report is
        // what tells a refused construction from a missing maker. The class name in `what` says
        // which screen was refused.
        ErrorReporting::current().reportClientError(what, error.what(), std::nullopt, std::nullopt, Value::null());
        return nullptr;
    }
}

// A machine names its screen by its main class, with or without the package.
constexpr const char* kChargeMeterClasses[] = {"view.brimble.BrimbleTemplateView", "BrimbleTemplateView"};

}  // namespace

void registerExtrasScreens(DisplayFactories& views, ReflectRegistry* registry) {
    views.add(SlotsTemplatePickGameView::CLASS_NAME, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
        // The bonus screens take a typed host record instead of a plain object. Arguments that do
        // not yield one give no view, because there would be no spec id or outcome to build it
        // from.
        auto args = arguments.asHost<SlotsBonusGameArguments>();
        if (!args) return nullptr;
        return std::make_shared<SlotsTemplatePickGameView>(args->specId, args->bonusOutcome, args->controls,
                                                           args->themeBundle);
    });
    views.add(SlotsTemplateWheelBonusGameView::CLASS_NAME, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
        auto args = arguments.asHost<SlotsBonusGameArguments>();
        if (!args) return nullptr;
        return std::make_shared<SlotsTemplateWheelBonusGameView>(args->specId, args->bonusOutcome, args->controls,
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
    // Over the slot screen's stand-in: the slot control bar, the other HUD bars and the lobby
    // HUD make the side bar by this name, with the machine's spec id (none outside machines).
    views.add("SlotsSideBarView", [](Injector&, const Value& arguments) {
        // Absence is tested before coercion so that a missing argument becomes NO_SPEC itself and
        // not whatever number coercion makes of nothing. A spec id of 12 arrives as 12; undefined
        // or null arrives as NO_SPEC.
        const int32_t specId = arguments.isNullish() ? SlotsSideBarView::NO_SPEC : Coercion::toInt32(arguments);
        // specId is captured by value, and the inner lambda runs before makeReported returns.
        return makeReported("SlotsSideBarView", [specId] { return std::make_shared<SlotsSideBarView>(specId); });
    });
    // The control bar's progressive banner, in place of its stand-in, with the machine's spec id.
    views.add(SlotsProgressiveView::CLASS_NAME, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
        const int32_t specId = arguments.isNullish() ? SlotsProgressiveView::NO_SPEC : Coercion::toInt32(arguments);
        // Built without makeReported, so an Error from this constructor leaves the maker as an
        // exception and does not turn into an empty result.
        return std::make_shared<SlotsProgressiveView>(specId);
    });
    // The second variant's competition pop-ups of the slot control bar.
    views.add(CompetitionInfoView::CLASS_NAME, [](Injector&, const Value&) {
        return makeReported(CompetitionInfoView::CLASS_NAME, [] { return std::make_shared<CompetitionInfoView>(); });
    });
    views.add(CompetitionPrizesView::CLASS_NAME, [](Injector&, const Value&) {
        return makeReported(CompetitionPrizesView::CLASS_NAME, [] { return std::make_shared<CompetitionPrizesView>(); });
    });
    views.add(EndOfCompetitionAwardView::CLASS_NAME, [](Injector&, const Value&) {
        return makeReported(EndOfCompetitionAwardView::CLASS_NAME,
                            [] { return std::make_shared<EndOfCompetitionAwardView>(); });
    });
    views.add(CompetitionNoAwardView::CLASS_NAME, [](Injector&, const Value&) {
        return makeReported(CompetitionNoAwardView::CLASS_NAME, [] { return std::make_shared<CompetitionNoAwardView>(); });
    });
    // The lobby HUD's competition slide-in in the second variant.
    views.add(CompetitionAwardView::CLASS_NAME, [](Injector&, const Value&) {
        return makeReported(CompetitionAwardView::CLASS_NAME, [] { return std::make_shared<CompetitionAwardView>(); });
    });
    views.add("MyTournamentsView", [](Injector&, const Value&) {
        return makeReported("MyTournamentsView", [] { return std::make_shared<MyTournamentsView>(); });
    });
    // The charge-meter game, as the play step builds a machine's screen: (spec id, theme, stops).
    for (const char* name : kChargeMeterClasses) {
        // Both spellings get an identical maker; the loop's name is just the key and is not
        // captured, so the view is not told which spelling was used.
        views.add(name, [](Injector&, const Value& arguments) -> std::shared_ptr<DisplayObject> {
            // Arguments that are no object are tolerated: spec id and theme are then both read
            // from an undefined Value, and a view is still made.
            const auto args = arguments.asObject();
            const Value theme = args ? args->get("theme") : Value();
            // A null or undefined theme becomes the empty text, not a textual form of null. For
            // example, specId 7 with theme "gold" builds the view with 7 and "gold", while specId
            // 7 with a null theme builds it with 7 and "".
            return std::make_shared<BrimbleTemplateView>(Coercion::toInt32(args ? args->get("specId") : Value()),
                                                         theme.isNullish() ? "" : Coercion::toText(theme));
        });
    }
    // The makers above are complete without a registry; everything below only concerns reflection.
    if (!registry) return;
    // The layout elements: the charge-meter game's prize tile, the leaderboard row.
    registerExtrasElements(*registry);
    // Each of these three classes is looked up by its C++ type first, so one that is already known
    // keeps its existing entry and is not added a second time.
    if (!registry->findClass(std::type_index(typeid(SlotsTemplateBonusGameView))))
        registry->add(SlotsTemplateBonusGameView::reflectClass());
    if (!registry->findClass(std::type_index(typeid(SlotsTemplatePickGameView))))
        registry->add(SlotsTemplatePickGameView::reflectClass());
    if (!registry->findClass(std::type_index(typeid(SlotsTemplateWheelBonusGameView))))
        registry->add(SlotsTemplateWheelBonusGameView::reflectClass());
}

// Pairing goes by view type, not by the names used in DisplayFactories, so it also covers a view
// that is made directly.
void pairExtrasMediators(MediatorMap& mediators) {
    mediators.map<SlotsTemplatePickGameView, SlotsTemplatePickGameMediator>();
    mediators.map<SlotsTemplateWheelBonusGameView, SlotsTemplateWheelBonusGameMediator>();
    mediators.map<BrimbleTemplateView, BrimbleTemplateMediator>();
    mediators.map<SlotsTournamentCompleteView, SlotsTournamentCompleteMediator>();
    mediators.map<SlotsTournamentRefundView, SlotsTournamentRefundMediator>();
    mediators.map<SlotsTournamentFinishedView, SlotsTournamentFinishedMediator>();
    mediators.map<SlotsSideBarView, SlotsSideBarMediator>();
    mediators.map<SlotsProgressiveView, SlotsProgressiveMediator>();
    // This view is paired here although registerExtrasScreens adds no maker for it.
    mediators.map<SlotsProgressivePopupView, SlotsProgressivePopupMediator>();
    mediators.map<MyTournamentsView, MyTournamentsMediator>();
    mediators.map<CompetitionInfoView, CompetitionInfoMediator>();
    mediators.map<CompetitionPrizesView, CompetitionPrizesMediator>();
    mediators.map<EndOfCompetitionAwardView, EndOfCompetitionAwardMediator>();
    mediators.map<CompetitionNoAwardView, CompetitionNoAwardMediator>();
    mediators.map<CompetitionAwardView, CompetitionAwardMediator>();
}

void addExtrasStartupBindings(SceneGameContext& context) {
    // The callbacks use the context handed to them when they run and do not hold on to the
    // reference passed in here.
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING,
                          [](SceneGameContext& c) { pairExtrasMediators(c.mediatorMap()); });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerExtrasClasses(ClassRegistry::shared());
        // Without a bound DisplayFactories the screens are skipped, while the record classes above
        // are registered either way. The registry may be null and is used only during this call.
        if (auto views = c.injector()->get<DisplayFactories>()) registerExtrasScreens(*views, ScreenServices::registry().get());
    });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        // Bound under the interface, so callers ask for ICompetitionService and stay independent
        // of the class behind it. The service's dependencies are gathered from the injector when
        // the factory runs, not when this step does, so bindings made in between are still seen.
        c.injector()->mapSingletonFactory<ICompetitionService>([](Injector& in) -> std::shared_ptr<ICompetitionService> {
            return std::make_shared<CompetitionService>(makeServiceDependencies(in));
        });
        c.injector()->mapSingletonFactory<ISlotsTournamentsService>(
            [](Injector& in) -> std::shared_ptr<ISlotsTournamentsService> {
                return std::make_shared<SlotsTournamentsService>(makeServiceDependencies(in));
            });
    });
}

}  // namespace lumi
