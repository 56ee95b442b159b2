/*
 * Adds the store's bindings to the game context as functions run at named startup steps. Startup0
 * registers the store's classes and the promotion card and binds the promotions service; the
 * device step binds the product store; the casino wiring pairs the promotion pop-up with its
 * mediator and binds the package amounts. The factories draw their collaborators from the
 * injector, so what they fetch must be bound before they run. What is needed later is read through
 * weak pointers to the injector, at the moment of use.
 */
#include "store/context/StoreStartupBindings.h"

#include "store/context/StoreViewBindings.h"

#include "core/context/MobileSceneGameContext.h"
#include "core/controller/IStatsController.h"
#include "core/record/Coercion.h"
#include "core/signals/ActivityIndicatorSignal.h"
#include "core/context/SceneGameContext.h"
#include "core/record/ClassRegistry.h"
#include "core/signals/BaseSignal.h"
#include "core/view/ViewLayerManager.h"
#include "lobby/mediator/lobby/LobbyCardTypes.h"
#include "platform/display/Stage.h"
#include "platform/inject/Injector.h"
#include "platform/inject/MediatorMap.h"
#include "platform/native/billing/IStoreBilling.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/IGameScreenSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "server/service/IPlayerService.h"
#include "store/mediator/PersistentPromotionMediator.h"
#include "store/mediator/PromotionPopupMediator.h"
#include "store/service/GooglePlayProductStoreService.h"
#include "store/service/PromotionsService.h"
#include "store/util/PackageUtil.h"
#include "store/util/StoreClasses.h"
#include "store/view/PromotionPopupView.h"

namespace lumi {

namespace {

// Reads a named value as text. An unbound name and a null value both give an empty string, so
// callers cannot tell the two apart.
std::string text(Injector& in, const char* name) {
    if (!in.hasValue(name)) return {};
    const Value v = in.value(name);
    return v.isNullish() ? std::string() : Coercion::toText(v);
}

// Gathers what the product store works with. Billing is the one service here that may be unbound,
// and the store then gets a null pointer for it; the others are fetched without asking.
std::shared_ptr<IProductStoreService> makeProductStore(Injector& in) {
    ProductStoreCollaborators c;
    c.billing = in.hasMapping<IStoreBilling>() ? in.get<IStoreBilling>() : nullptr;
    c.specs = in.get<IGameSpecs>();
    c.player = in.get<IPlayerService>();
    c.stats = in.get<IStatsController>();
    c.activityIndicator = in.get<ActivityIndicatorSignal>();
    c.applicationId = text(in, "applicationId");
    // Read when billing starts, and handed to it alone.
    c.readLicenseKey = [weak = in.weak_from_this()] {
        auto injector = weak.lock();
        return injector ? text(*injector, "googlePlayLicenseKey") : std::string();
    };
    // Worked out on every call, so a resized stage gives its new centre: 1280 by 720 gives (640,
    // 360). Without an injector or a stage the answer is (0, 0).
    c.stageCentre = [weak = in.weak_from_this()] {
        auto injector = weak.lock();
        auto stage = injector && injector->hasMapping<Stage>() ? injector->get<Stage>() : nullptr;
        return stage ? std::pair<double, double>{stage->stageWidth() / 2.0, stage->stageHeight() / 2.0}
                     : std::pair<double, double>{0, 0};
    };
    return std::make_shared<GooglePlayProductStoreService>(makeServiceDependencies(in), std::move(c));
}

// Runs each time the promotions service calls the function it was given, so it picks up what was
// bound since the last time. An unbound screen spec model or layer manager leaves its field as it
// was, and a vanished injector gives the collaborators with nothing filled in.
PromotionShowingCollaborators gatherShowing(const std::weak_ptr<Injector>& weak) {
    PromotionShowingCollaborators c;
    auto in = weak.lock();
    if (!in) return c;
    if (in->hasMapping<IGameScreenSpecs>()) c.gameSpecs = in->get<IGameScreenSpecs>();
    if (in->hasMapping<ViewLayerManager>()) c.layers = in->get<ViewLayerManager>();
    in->fill(c.showSpinner, "ShowSpinnerSignal");
    in->fill(c.hideSpinner, "HideSpinnerSignal");
    // No pop-up screen (a PromotionPopupView of the template's name) is made in the running game
    // yet: a template whose bundle the content server does not serve fails its load, and the
    // session restarts on that failure. Until the served content holds the templates the
    // answers name, a showing ends at once.
    return c;
}

}  // namespace

void addStoreStartupBindings(SceneGameContext& context) {
    // The chip store and bank screens add their own steps to the same context.
    StoreViewBindings::add(context);
    // Over the device entry's stand-in bound under the same name.
    context.addStepBinder("mobileStartup1", [](SceneGameContext& c) {
        c.injector()->mapSingletonFactory<IProductStoreService>(makeProductStore);
    });
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        registerStoreClasses(ClassRegistry::shared());
        // Ties the mediator's type name to a maker, so that the lobby can build this card from the
        // type alone.
        lobby::LobbyCardTypes::shared().add(PersistentPromotionMediator::TYPE,
                                            lobby::LobbyCardTypes::maker<PersistentPromotionMediator>());
        // The service's factory below fetches the signal under this same name; both must change
        // together.
        c.signalCommandMap().instanceFor<BaseSignal>("PromotionsUpdatedSignal");
        // Bound before the server's step 12, which binds the null promotions only when none is.
        c.injector()->mapSingletonFactory<IPromotionsService>([](Injector& in) -> std::shared_ptr<IPromotionsService> {
            return std::make_shared<PromotionsService>(makeServiceDependencies(in), in.get<PlayerModel>(),
                                                       in.get<BaseSignal>("PromotionsUpdatedSignal"),
                                                       [weak = in.weak_from_this()] { return gatherShowing(weak); });
        });
    });
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, [](SceneGameContext& c) {
        c.mediatorMap().map<PromotionPopupView, PromotionPopupMediator>();
        // Bound under the interface, so users of the package amounts ask for IPackageUtil and
        // never name the class.
        c.injector()->mapSingletonFactory<IPackageUtil>([](Injector& in) -> std::shared_ptr<IPackageUtil> {
            return std::make_shared<PackageUtil>(in.get<IGameSpecs>(), in.get<ExperimentModel>());
        });
    });
}

}  // namespace lumi
