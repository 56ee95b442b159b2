#include "server/context/ServerStartupBindings.h"

#include <string>
#include <vector>

#include "core/context/MobileSceneGameContext.h"
#include "core/context/RequestLayerHooks.h"
#include "core/context/SceneGameContext.h"
#include "core/controller/StatsEventSink.h"
#include "core/signals/ActionCommandSignal.h"
#include "core/view/DisplayFactories.h"
#include "platform/display/DisplayObject.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/DelayedEventCommandSignal.h"
#include "core/record/ClassRegistry.h"
#include "core/record/Coercion.h"
#include "core/error/ErrorManager.h"
#include "core/error/ErrorManagerReporter.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/NullPromotionsService.h"
#include "core/service/ViralServiceSelector.h"
#include "core/error/IClientErrorReporter.h"
#include "core/util/i18n/I18NManager.h"
#include "platform/http/HttpClient.h"
#include "platform/locale/IcuLocaleFormatter.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "server/command/DefaultActionCommand.h"
#include "server/command/InitializePlayerSettingsCommand.h"
#include "server/command/PendingRewardNotificationPlayerEventCommand.h"
#include "server/command/PlayerDataCommand.h"
#include "server/command/ProcessActionCommand.h"
#include "server/command/SaveSettingsCommand.h"
#include "server/model/PlayerFirstTimeUser.h"
#include "server/context/DeviceStartupBindings.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/context/VTGSlotsGameContext.h"
#include "server/model/ActionModel.h"
#include "server/model/BetablePlayerModel.h"
#include "server/processes/GameRestart.h"
#include "server/processes/GameStart.h"
#include "server/processes/RestartSchedule.h"
#include "server/processes/TryRefresh.h"
#include "server/context/SingleInstance.h"
#include "server/controller/StatsController.h"
#include "server/context/MapperTimers.h"
#include "server/context/PlayerModelReportContext.h"
#include "server/dataModel/spec/GameSpecs.h"
#include "server/model/ExperimentModel.h"
#include "server/model/ICookieModel.h"
#include "server/model/LoginModel.h"
#include "server/model/NullCookieModel.h"
#include "server/model/User.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/HttpErrorReportPoster.h"
#include "server/service/LoginDataParser.h"
#include "server/service/ServerUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "server/service/ServiceSignals.h"
#include "server/serialization/SerializationContext.h"
#include "server/util/ApplicationActivationGate.h"
#include "server/util/ServerClasses.h"

namespace lumi {
namespace {

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return parts;
}

std::string text(const Value& v) { return v.isNullish() ? std::string() : Coercion::toText(v); }

// The formatter of the locale, or of the default locale when the runtime does not know it.
std::shared_ptr<ILocaleFormatter> localeFormatter(const std::string& locale) {
    try {
        return std::make_shared<IcuLocaleFormatter>(locale);
    } catch (const std::exception&) {
        return std::make_shared<IcuLocaleFormatter>(std::string(I18NManager::INITIAL_LOCALE));
    }
}

}  // namespace

void addServerStartupBindings(SceneGameContext& context) {
    context.addStepBinder(MobileSceneGameContext::CASINO_WIRING, VTGSlotsGameContext::init);
    addDeviceStartupBindings(context);
    context.addStepBinder("startup0", [](SceneGameContext& c) {
        // The session's first step, which the game context places by name.
        auto factories = c.injector()->get<DisplayFactories>();
        factories->add("GameStart", [](Injector& in, const Value&) {
            return std::static_pointer_cast<DisplayObject>(in.instantiate<GameStart>());
        });
        // The steps the device context places when the application comes back or a request
        // fails for good.
        factories->add("GameRestart", [](Injector& in, const Value&) {
            return std::static_pointer_cast<DisplayObject>(in.instantiate<GameRestart>());
        });
        factories->add("TryRefresh", [](Injector& in, const Value&) {
            return std::static_pointer_cast<DisplayObject>(in.instantiate<TryRefresh>());
        });
        // Client errors of the mapper and the services go to the error manager, as the
        // scheduler's and the native root's do.
        ErrorManagerReporter& errors = ErrorManagerReporter::shared();
        SerializationContext::shared().setErrorReporter(errors);
        c.injector()->mapInstance<IClientErrorReporter>(
            std::shared_ptr<IClientErrorReporter>(std::shared_ptr<void>(), &errors));
        // Reports name the game the player sits at and the versions; the container keeps the
        // context, the error manager only looks at it.
        auto reportContext = std::make_shared<PlayerModelReportContext>(c.injector());
        c.injector()->mapInstance<IErrorReportContext>(reportContext);
        ErrorManager::current().setReportContext(reportContext);
        // The mapper finds the answer envelope, versions, events and specs by name, and its
        // caches expire on the runtime's wall-clock timers.
        registerServerClasses(ClassRegistry::shared());
        const ContextRuntime& runtime = c.runtime();
        if (runtime.clock && runtime.timers) {
            c.injector()->mapInstance(std::make_shared<MapperTimers>(*runtime.clock, runtime.timers));
        }
        // The one client the services share; the shell's network step polls it. Error reports
        // go out on it too, each post bounded by the error manager on the wall-clock timers.
        if (runtime.http) {
            c.injector()->mapInstance(runtime.http);
            auto poster = std::make_shared<HttpErrorReportPoster>(runtime.http);
            c.injector()->mapInstance<IErrorReportPoster>(poster);
            ErrorManager::current().setPoster(poster);
        }
        if (runtime.timers) {
            c.injector()->mapInstance(runtime.timers);
            ErrorManager::current().setTimers(runtime.timers);
        }
        // The runtime's clock outlives the context; the container holds it without owning it.
        if (runtime.clock) {
            c.injector()->mapInstance<IClock>(std::shared_ptr<IClock>(std::shared_ptr<void>(), const_cast<IClock*>(runtime.clock)));
        }
        if (!runtime.capabilities.empty()) c.injector()->mapValue("capabilities", Value(runtime.capabilities));
        // What every service of this application shares: the server context of the login, the
        // hooks for final failures and the live services.
        c.injector()->mapSingleton<ServiceRegistry>();
        // Answers that arrive while the shell is in the background are handled once it is back.
        if (runtime.application) {
            c.injector()->mapInstance<IActivationGate>(std::make_shared<ApplicationActivationGate>(*runtime.application));
        }
    });
    context.addStepBinder("startup1", [](SceneGameContext& c) {
        c.injector()->mapSingleton<ICookieModel, NullCookieModel>();
        // Tags and names sort by the texts' order in the player's locale, chosen by now.
        if (!c.injector()->hasMapping<ILocaleFormatter>()) {
            c.injector()->mapInstance<ILocaleFormatter>(localeFormatter(I18NManager::getLocale()));
        }
    });
    context.addStepBinder("startup2", [](SceneGameContext& c) {
        // Made on first request, by when the login model and console log of the game's own
        // wiring are bound.
        c.injector()->mapSingletonFactory<IUrlBuilder>(
            [](Injector& in) -> std::shared_ptr<IUrlBuilder> {
                ServerUrlBuilder::Settings settings;
                settings.appVersion = text(in.value("appVersion"));
                settings.sessionId = text(in.value("sessionId"));
                // Off unless bound true (a device binds it false).
                settings.appendSessionId = Coercion::toBoolean(in.value("appendSessionId"));
                // Bound by the first version answer, so read at each request.
                std::weak_ptr<Injector> weak = in.weak_from_this();
                settings.staticDataVersion = [weak]() -> std::optional<std::string> {
                    auto injector = weak.lock();
                    if (!injector) return std::nullopt;
                    Value version = injector->value("staticDataVersion");
                    if (version.isNullish()) return std::nullopt;
                    return text(version);
                };
                return std::make_shared<ServerUrlBuilder>(singleInstance<LoginModel>(in), singleInstance<ConsoleModel>(in),
                                                          std::move(settings));
            },
            "serverUrlBuilder");
        c.injector()->mapSingletonFactory<IUrlBuilder>(
            [](Injector& in) -> std::shared_ptr<IUrlBuilder> {
                return std::make_shared<AssetUrlBuilder>(text(in.value("assetUrls")));
            },
            "assetUrlBuilder");
        // Usage statistics, on the request layer; components without injection reach it through
        // its instance.
        c.injector()->mapSingletonFactory<StatsController>([](Injector& in) -> std::shared_ptr<StatsController> {
            StatsController::Environment environment;
            const Value start = in.value("gameStartTime");
            if (start.isNumber()) environment.gameStartTime = *start.asNumber();
            environment.capabilities = text(in.value("capabilities"));
            std::weak_ptr<ProcessManager> scheduler = in.get<ProcessManager>();
            environment.setServerTime = [scheduler](double serverMs) {
                if (const auto pm = scheduler.lock()) pm->setServerTime(Date{serverMs});
            };
            return std::make_shared<StatsController>(makeServiceDependencies(in), std::move(environment));
        });
        c.injector()->mapAlias<IStatsController, StatsController>();
        // Components that only count events (the action queue) count them as its samples.
        c.injector()->mapSingletonFactory<IStatsEventSink>([](Injector& in) -> std::shared_ptr<IStatsEventSink> {
            std::shared_ptr<IStatsController> stats = in.get<IStatsController>();
            return stats ? std::make_shared<StatsEventSink>(std::move(stats)) : nullptr;
        });
        // The game context's answers to the request layer's final failures.
        auto hooks = c.injector()->get<RequestLayerHooks>();
        auto registry = c.injector()->get<ServiceRegistry>();
        if (hooks && registry) {
            registry->handleCriticalNetworkError = hooks->criticalNetworkError;
            registry->handleUnauthorized = hooks->unauthorized;
            registry->handleVersionUpdate = hooks->versionUpdate;
        }
    });
    context.addStepBinder("startup3", [](SceneGameContext& c) {
        if (!c.injector()->hasMapping<BetablePlayerModel>()) c.injector()->mapSingleton<BetablePlayerModel>();
        // The interactive command asks whether the player is new; the model is asked at the time.
        c.injector()->mapSingletonFactory<IFirstTimeUser>([](Injector& in) -> std::shared_ptr<IFirstTimeUser> {
            std::weak_ptr<PlayerModel> player = in.hasMapping<PlayerModel>() ? in.get<PlayerModel>() : nullptr;
            return std::make_shared<PlayerFirstTimeUser>(player);
        });
        // The game screens dispatch the pump once a frame, so its line would flood the log.
        c.signalCommandMap()
            .mapSignalClass<BaseSignal, ProcessActionCommand>("ProcessNextActionSignal")
            ->setSupressLog(true);
        // The action model's fallback for an action whose name has no command.
        c.signalCommandMap().mapSignalClass<ActionCommandSignal, DefaultActionCommand>(
            std::string(ActionModel::DEFAULT_ACTION_ID));
    });
    context.addStepBinder("startup5", [](SceneGameContext& c) {
        c.signalCommandMap().mapSignalClass<BaseSignal, PlayerDataCommand>("PlayerDataCommandSignal");
        c.injector()->mapSingleton<IDataParser, LoginDataParser>("LoginDataParser");
    });
    context.addStepBinder("startup8", [](SceneGameContext& c) {
        // The services dispatch the context's own signals of these names, bound by now.
        Injector& in = *c.injector();
        in.mapInstance(std::make_shared<ServiceSignals>(ServiceSignals{in.get<BaseSignal>("StopProcessingActions"),
                                                                       in.get<BaseSignal>("ServiceRetrySignal"),
                                                                       in.get<BaseSignal>("GameInteractiveSignal")}));
        // One pace for every restart of the run, back to "at once" whenever the game has become
        // interactive.
        auto restarts = std::make_shared<RestartSchedule>();
        if (auto interactive = in.get<BaseSignal>("GameInteractiveSignal")) restarts->resetOn(*interactive);
        in.mapInstance(restarts);
    });
    context.addStepBinder("startup10", [](SceneGameContext& c) {
        c.signalCommandMap().mapSignalClass<BaseSignal, SaveSettingsCommand>("SaveSettingsSignal");
        c.signalCommandMap().mapSignalClass<BaseSignal, InitializePlayerSettingsCommand>("InitializePlayerSettingsSignal");
        // Released pending-reward notifications go into the player model's inbox.
        c.signalCommandMap().mapSignalClass<DelayedEventCommandSignal, PendingRewardNotificationPlayerEventCommand>(
            "PendingRewardNotification");
    });
    context.addStepBinder("startup12", [](SceneGameContext& c) {
        // Until the social network and the store bind their own, the player service passes
        // answers to services that do nothing (a selector without implementations).
        if (!c.injector()->hasMapping<IViralService>()) c.injector()->mapSingleton<IViralService, ViralServiceSelector>();
        if (!c.injector()->hasMapping<IPromotionsService>()) {
            c.injector()->mapSingleton<IPromotionsService, NullPromotionsService>();
        }
        c.injector()->mapSingleton<User>();
        c.injector()->mapSingleton<IGameSpecs, GameSpecs>();
    });
    context.addStepBinder("startup13", [](SceneGameContext& c) {
        if (!c.launchParameters()->has("tags")) return;
        auto experiments = c.injector()->get<ExperimentModel>();
        if (experiments) experiments->setTags(splitAtCommas(c.launchText("tags")));
    });
}

}  // namespace lumi
