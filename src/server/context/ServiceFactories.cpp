/*
 * Builds the account, login, player and upload services by hand from the container, for mappings
 * that run these functions as factories. Each takes the common dependencies from
 * makeServiceDependencies and adds its own collaborators; the two login-type services share
 * loginCollaborators. What would tie a service back to the container, or is wanted later than
 * construction, is passed as a closure over a weak injector.
 */
#include "server/context/ServiceFactories.h"

#include "core/controller/IStatsController.h"
#include "core/record/Coercion.h"
#include "core/service/IPromotionsService.h"
#include "core/service/IViralService.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DisplayMessageBoxSignal.h"
#include "platform/inject/Injector.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/PlayerModel.h"
#include "server/model/User.h"
#include "server/service/AssetUrlFinalUrlSource.h"
#include "server/service/IDataParser.h"
#include "server/service/IEncryptedStorage.h"
#include "server/service/IFinalUrlSource.h"
#include "server/service/IPlayerService.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/ImageUploadService.h"
#include "server/service/IVTGService.h"
#include "server/service/LoginService.h"
#include "server/service/PlayerService.h"
#include "server/service/UploadProfilePicService.h"
#include "server/service/VTGService.h"

namespace lumi {
namespace {

// Keeps an unset name apart from an empty text: null or undefined gives no value, while a bound
// text is passed on even when it is empty.
std::optional<std::string> textValue(Injector& in, std::string_view name) {
    const Value v = in.value(name);
    if (v.isNullish()) return std::nullopt;
    return Coercion::toText(v);
}

// Leaves accountService unset, since makeVTGService uses this too and the account service would
// then be asking for itself while it is being made; makeLoginService fills it in.
LoginCollaborators loginCollaborators(Injector& in) {
    LoginCollaborators c;
    c.parser = in.get<IDataParser>("LoginDataParser");
    c.experiments = in.get<ExperimentModel>();
    c.stats = in.get<IStatsController>();
    c.playerService = in.get<IPlayerService>();
    c.specs = in.get<IGameSpecs>();
    c.storage = in.get<IEncryptedStorage>();
    c.vtgDevice = textValue(in, "vtgDevice");
    c.platform = textValue(in, "platform");
    c.subPlatform = textValue(in, "subPlatform");
    c.handoffTicket = textValue(in, "handoffTicket");
    c.crossPromoCampaign = textValue(in, "crossPromoCampaign");
    // The one text here that falls back to an empty string when unset, where the others stay
    // without a value.
    c.capabilities = textValue(in, "capabilities").value_or("");
    // The container owns the services: they hold it weakly.
    std::weak_ptr<Injector> weak = in.weak_from_this();
    // Looks the name up at each call, so a value bound after the service was made is still seen. A
    // strong pointer would close a ring of container, service and closure that would keep all
    // three alive; once the container is gone, the answer is an undefined Value.
    c.namedValue = [weak](std::string_view name) {
        const auto injector = weak.lock();
        return injector ? injector->value(name) : Value();
    };
    return c;
}

}  // namespace

std::shared_ptr<VTGService> makeVTGService(Injector& in) {
    return std::make_shared<VTGService>(makeServiceDependencies(in), in.get<PlayerModel>(), loginCollaborators(in));
}

std::shared_ptr<LoginService> makeLoginService(Injector& in) {
    LoginCollaborators c = loginCollaborators(in);
    c.accountService = in.get<IVTGService>();
    return std::make_shared<LoginService>(makeServiceDependencies(in), in.get<PlayerModel>(), std::move(c));
}

std::shared_ptr<PlayerService> makePlayerService(Injector& in) {
    PlayerService::Collaborators c;
    c.user = in.get<User>();
    c.stats = in.get<IStatsController>();
    c.displayMessageBox = in.get<DisplayMessageBoxSignal>();
    c.initializePlayerSettings = in.get<BaseSignal>("InitializePlayerSettingsSignal");
    c.appLinkProcessed = in.get<BaseSignal>("AppLinkProcessedSignal");
    std::weak_ptr<Injector> weak = in.weak_from_this();
    // The lookup waits until the player service calls it, so the promotions service need not be
    // bound or built by now. The result is null when the container is gone.
    c.promotions = [weak]() -> std::shared_ptr<IPromotionsService> {
        const auto injector = weak.lock();
        return injector ? injector->get<IPromotionsService>() : nullptr;
    };
    c.viral = [weak]() -> std::shared_ptr<IViralService> {
        const auto injector = weak.lock();
        return injector ? injector->get<IViralService>() : nullptr;
    };
    return std::make_shared<PlayerService>(makeServiceDependencies(in), in.get<PlayerModel>(), std::move(c));
}

std::shared_ptr<ImageUploadService> makeImageUploadService(Injector& in) {
    return std::make_shared<ImageUploadService>(makeServiceDependencies(in), in.get<IStatsController>());
}

std::shared_ptr<UploadProfilePicService> makeUploadProfilePicService(Injector& in) {
    std::shared_ptr<IFinalUrlSource> finalUrls = in.get<IFinalUrlSource>();
    // The fallback belongs to this service alone: it is not bound in the container, so a later
    // request for IFinalUrlSource does not find it.
    if (!finalUrls) finalUrls = std::make_shared<AssetUrlFinalUrlSource>(in.get<IUrlBuilder>("assetUrlBuilder"));
    auto service = std::make_shared<UploadProfilePicService>(makeServiceDependencies(in), in.get<ImageUploadService>(),
                                                             in.get<PlayerModel>(), std::move(finalUrls));
    // The object comes from make_shared and not from the injector, so its second set-up step is
    // called here, before the service is handed out.
    service->postConstruct();
    return service;
}

}  // namespace lumi
