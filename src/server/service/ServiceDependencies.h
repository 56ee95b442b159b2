#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/service/ServiceSignals.h"

namespace lumi {

class BaseProcessManager;
class HttpClient;
class IActivationGate;
class IClientErrorReporter;
class IClock;
class ConsoleModel;
class IUrlBuilder;
class LoginModel;
class PlayerEventModel;
class ServiceRegistry;
class SystemBrowser;
class VersionModel;
class WallClockTimers;

// What every game-server service is built with. The first block is required; a service
// refuses to be built without it.
struct ServiceDependencies {
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<WallClockTimers> timers;  // the load time-out and the error retry
    std::shared_ptr<const IClock> clock;      // the same clock the timers run on
    // The frame-clock scheduler that delivers every callback on the next frame.
    std::shared_ptr<BaseProcessManager> scheduler;
    std::shared_ptr<ServiceRegistry> registry;
    std::shared_ptr<IUrlBuilder> serverUrlBuilder;
    std::shared_ptr<LoginModel> loginModel;
    std::shared_ptr<ConsoleModel> log;
    std::shared_ptr<IClientErrorReporter> errors;

    std::shared_ptr<VersionModel> versionModel;
    std::shared_ptr<PlayerEventModel> playerEventModel;
    ServiceSignals signals;
    // None on a desktop, where answers are handled as they arrive.
    std::shared_ptr<IActivationGate> activation;
    // Where the suspended-account page opens; none: it is not opened.
    std::shared_ptr<SystemBrowser> browser;
    // The boot progress tracker's byte count.
    std::function<void(std::size_t bytes)> addBytesLoaded;

    // The application's version number ("appVersion") and the configuration's "version".
    std::string appVersion;
    std::optional<std::string> version;
};

}  // namespace lumi
