/*
 * Fills the container with the casino's shared models and services and creates its named signals,
 * all in one pass at start-up. Simple models are mapped directly; services with constructor
 * arguments are mapped through factories that take the injector and do their lookups when they
 * run. That lets one service depend on another mapped further down, as the login service does on
 * the player service. The mappings have to stand before the first service is built, because
 * singleInstance binds a plain model wherever it finds no mapping.
 */
#include "server/context/VTGSlotsGameContext.h"

#include "core/context/SceneGameContext.h"
#include "core/model/ConsoleModel.h"
#include "core/model/CTRLimiterModel.h"
#include "core/service/IViralService.h"
#include "core/service/ViralServiceSelector.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CompetitionAwardSignal.h"
#include "core/signals/PopupSignal.h"
#include "core/util/PopupQueue.h"
#include "core/view/ViewLayerManager.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/context/ServiceFactories.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ActionModel.h"
#include "server/model/ExperimentModel.h"
#include "server/model/LoginModel.h"
#include "server/model/PlayerModel.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "server/model/VersionModel.h"
#include "server/processes/MapViralService.h"
#include "server/service/CaptureConsoleService.h"
#include "server/service/CaptureScreenshotService.h"
#include "server/service/ImageUploadService.h"
#include "server/service/LoginService.h"
#include "server/service/PlayerService.h"
#include "server/service/StaticDataService.h"
#include "server/service/StatsService.h"
#include "server/service/StatusService.h"
#include "server/service/UploadProfilePicService.h"

namespace lumi {

void VTGSlotsGameContext::init(SceneGameContext& context) {
    Injector& in = *context.injector();

    // One player model, whichever type is asked for.
    in.mapSingleton<VTGSlotsPlayerModel>();
    // Code that asks for PlayerModel gets the very VTGSlotsPlayerModel mapped above. Mapping both
    // types as singletons would give two models, and a change made through one would not show in
    // the other.
    in.mapAlias<PlayerModel, VTGSlotsPlayerModel>();
    // The returned signal is not kept: the call is made so that the signal exists under this name
    // for whoever asks for it.
    context.signalCommandMap().instanceFor<BaseSignal>("GetSlotsBankCommandSignal");

    // The core models. The login model's change of social network puts the step that points
    // the viral service at that network on "hidden".
    in.mapSingleton<ConsoleModel>();
    // The seated game's action stream; it counts a long queue through the statistics sink.
    in.mapSingleton<ActionModel>();
    // A factory, because the hook has to be attached before anyone receives the model. If a
    // service were built before this mapping, singleInstance would bind a plain LoginModel without
    // the hook, and a change of network would then not reach the viral service.
    in.mapSingletonFactory<LoginModel>([](Injector& injector) {
        auto model = std::make_shared<LoginModel>();
        // The model is made with make_shared, so its injected members have to be filled by an
        // explicit call.
        injector.injectInto(*model);
        // The container owns the model and the model owns the hook, so a strong pointer here would
        // keep the container alive through its own content.
        std::weak_ptr<Injector> weak = injector.weak_from_this();
        // The network passed in is ignored; a new MapViralService is made for each change and run
        // by adding it to the layer. With the container gone, no layer manager bound or no
        // "hidden" layer yet, the change is passed over and not kept for later.
        model->onSnChanged = [weak](const std::optional<std::string>&) {
            auto owner = weak.lock();
            auto layers = owner ? owner->get<ViewLayerManager>() : nullptr;
            if (layers && layers->hasLayer("hidden")) layers->layerAddChild("hidden", owner->instantiate<MapViralService>());
        };
        return model;
    });
    // makeServiceDependencies looks this model up through singleInstance, which finds this mapping
    // and shares it with the screens.
    in.mapSingleton<VersionModel>();
    in.mapSingleton<ExperimentModel>();
    in.mapSingleton<ProgressTrackerModel>();
    // One queue, so that pop-ups of every screen and service take turns.
    in.mapSingleton<PopupQueue>();

    context.signalCommandMap().instanceFor<BaseSignal>("PromotionsUpdatedSignal");

    // The spelled-out return type turns the pointer into one to the interface it is mapped under;
    // without it the lambda would return the concrete class. The same holds for the other
    // interface factories below.
    in.mapSingletonFactory<IStaticDataService>([](Injector& injector) -> std::shared_ptr<IStaticDataService> {
        return std::make_shared<StaticDataService>(makeServiceDependencies(injector), injector.get<IGameSpecs>());
    });
    // The viral service follows the session's social network (the promotions service, until
    // the store's, is the null one of the server's step 12).
    in.mapSingleton<IViralService, ViralServiceSelector>();
    // The payout frame asks it before it offers a share.
    in.mapSingleton<CTRLimiterModel>();
    // makeLoginService asks for the player service, whose mapping follows this one. The lookup
    // sits inside the factory, so the order of the two mappings does not matter as long as no
    // login service is requested in between.
    in.mapSingletonFactory<ILoginService>(
        [](Injector& injector) -> std::shared_ptr<ILoginService> { return makeLoginService(injector); });
    in.mapSingletonFactory<IPlayerService>(
        [](Injector& injector) -> std::shared_ptr<IPlayerService> { return makePlayerService(injector); });

    // Mapped under its concrete class, so it has to be asked for as CaptureScreenshotService. Its
    // PlayerModel is the casino's model, by the alias above.
    in.mapSingletonFactory<CaptureScreenshotService>([](Injector& injector) {
        return std::make_shared<CaptureScreenshotService>(makeServiceDependencies(injector), injector.get<PlayerModel>());
    });
    in.mapSingletonFactory<CaptureConsoleService>([](Injector& injector) {
        return std::make_shared<CaptureConsoleService>(makeServiceDependencies(injector), injector.get<PlayerModel>());
    });
    in.mapSingletonFactory<IStatsService>([](Injector& injector) -> std::shared_ptr<IStatsService> {
        return std::make_shared<StatsService>(makeServiceDependencies(injector));
    });
    in.mapSingletonFactory<ImageUploadService>(
        [](Injector& injector) { return makeImageUploadService(injector); });
    in.mapSingletonFactory<UploadProfilePicService>(
        [](Injector& injector) { return makeUploadProfilePicService(injector); });
    // The service gets the injector itself, but weakly, since the container owns the service.
    in.mapSingletonFactory<IStatusService>([](Injector& injector) -> std::shared_ptr<IStatusService> {
        return std::make_shared<StatusService>(makeServiceDependencies(injector), injector.weak_from_this());
    });

    // The casino's named signals whose classes exist.
    auto& signals = context.signalCommandMap();
    // Signals are found by type and name together, so a name here must match the spelling used by
    // those who send or listen. These all carry the plain BaseSignal type; signals with a type of
    // their own follow separately.
    for (const char* name :
         {"SlotsThemeEnteredSignal", "RefreshFacebookConnectSignal", "CheckCompetitionAwardSignal",
          "VideoPokerDealResponse", "VideoPokerDrawResponse", "VideoPokerFailureResponse", "SlotsBetSpinSignal",
          "SlotsBetSpinBigWinSignal", "SlotsBetSpinWinSignal", "SlotsBetSpinLossSignal", "SlotsFreeSpinsSpinSignal",
          "BankPurchasedSignal", "CheckChallengeProgressSignal", "GetTableCommandSignal", "CancelGetTableCommandSignal"}) {
        signals.instanceFor<BaseSignal>(name);
    }
    // Kept out of the lists because its type differs: it has to be created as a
    // CompetitionAwardSignal to be found as one.
    signals.instanceFor<CompetitionAwardSignal>("ShowCompetitionAwardSignal");
    for (const char* name : {"ShowCompetitionInfoSignal", "ShowCompetitionPrizesSignal", "ShowDailyPrizeWheelSignal",
                             "ShowSuperWheelSignal", "ShowBankSignal", "ShowChallengesSignal"}) {
        signals.instanceFor<PopupSignal>(name);
    }
}

}  // namespace lumi
