/*
 * Collects what a game-server service is built with into one ServiceDependencies value: most
 * collaborators are looked up by type, the URL builder by type and name, and two texts come from
 * named values. A fresh value is filled for each call, but the shared models in it are the
 * container's own. A lookup that finds nothing is passed on as it came.
 */
#include "server/context/ServiceDependenciesFactory.h"

#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/model/PlayerEventModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/util/PreloaderProgressTracker.h"
#include "platform/device/SystemBrowser.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/time/IClock.h"
#include "platform/time/WallClockTimers.h"
#include "server/context/SingleInstance.h"
#include "server/model/LoginModel.h"
#include "server/model/VersionModel.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "server/util/IActivationGate.h"

namespace lumi {

ServiceDependencies makeServiceDependencies(Injector& in) {
    ServiceDependencies d;
    d.http = in.get<HttpClient>();
    d.timers = in.get<WallClockTimers>();
    d.clock = in.get<IClock>();
    d.scheduler = in.get<ProcessManager>();
    d.registry = in.get<ServiceRegistry>();
    d.serverUrlBuilder = in.get<IUrlBuilder>("serverUrlBuilder");
    d.loginModel = singleInstance<LoginModel>(in);
    d.log = singleInstance<ConsoleModel>(in);
    d.errors = in.get<IClientErrorReporter>();
    d.versionModel = singleInstance<VersionModel>(in);
    d.playerEventModel = singleInstance<PlayerEventModel>(in);
    // The signals are held by value, so they are copied out of the bound object; with none bound,
    // the default ones of d stay.
    if (const auto signals = in.get<ServiceSignals>()) d.signals = *signals;
    d.activation = in.get<IActivationGate>();
    d.browser = in.get<SystemBrowser>();
    d.addBytesLoaded = [](std::size_t bytes) {
        PreloaderProgressTracker::instance().addBytesLoaded(static_cast<double>(bytes));
    };
    // A nullish value leaves the field at its default instead of being turned into text.
    const Value appVersion = in.value("appVersion");
    if (!appVersion.isNullish()) d.appVersion = Coercion::toText(appVersion);
    const Value version = in.value("version");
    if (!version.isNullish()) d.version = Coercion::toText(version);
    return d;
}

}  // namespace lumi
