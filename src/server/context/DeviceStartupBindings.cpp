/*
 * Hooks five binders onto named steps of the context, which pass their results along through the
 * container and not through shared variables. The first sets up encrypted storage, then uses it to
 * choose the server environment and to compute the device id. The middle ones mark the login model
 * as mobile and register factories for the services, whose constructor arguments are fetched from
 * the container when a factory runs. The last reads the version held by the network monitor, so
 * the monitor has to be mapped by an earlier step.
 */
#include "server/context/DeviceStartupBindings.h"

#include <random>

#include "core/context/MobileSceneGameContext.h"
#include "core/record/Coercion.h"
#include "core/service/INetworkMonitor.h"
#include "core/service/IPlayerSession.h"
#include "core/signals/BaseSignal.h"
#include "platform/http/HttpClient.h"
#include "platform/inject/Injector.h"
#include "platform/storage/IDeviceIdentifier.h"
#include "platform/storage/DeviceIdentifier.h"
#include "platform/time/IClock.h"
#include "platform/trace/DebugTrace.h"
#include "server/context/ServiceFactories.h"
#include "server/context/ServiceDependenciesFactory.h"
#include "server/dataModel/Version.h"
#include "server/model/LoginModel.h"
#include "server/model/PlayerModel.h"
#include "server/model/VersionModel.h"
#include "server/service/AssetUrlService.h"
#include "server/service/EncryptedStorage.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/MobileVersionService.h"
#include "server/service/IPlayerService.h"
#include "server/service/NetworkMonitorService.h"
#include "server/service/PlayerSession.h"
#include "server/service/PlatformEncryptedByteStore.h"
#include "server/service/VTGService.h"
#include "server/util/PersistentGuestUtil.h"
#include "server/util/PlatformDeviceIdSource.h"
#include "platform/storage/MemoryEncryptedStore.h"

namespace lumi {
namespace {

// Where the runtime keeps no files (a test): an id of this run only.
class RunDeviceIdentifier : public IDeviceIdentifier {
public:
    // The secret is drawn on the first call and then kept, so one object answers the same salt
    // with the same id. With a drawn secret of 123, salt "a" gives "a-123" and salt "b" gives
    // "b-123". It has no failing case, so the result is never empty.
    std::optional<std::string> idForSalt(std::string_view salt) override {
        if (secret_.empty()) secret_ = std::to_string(std::random_device{}());
        return std::string(salt) + "-" + secret_;
    }

private:
    std::string secret_;
};

// Files are used only when both directories are set, because the data file and its key file live
// in separate ones. With just one of them set, the store is kept in memory and its contents end
// with the run.
std::shared_ptr<IEncryptedByteStore> byteStore(const ContextRuntime& runtime) {
    if (runtime.encryptedStorePath.empty() || runtime.secretsPath.empty()) {
        return std::make_shared<PlatformEncryptedByteStore>(
            [](StoreProblemHandler) { return std::make_unique<MemoryEncryptedStore>(); });
    }
    return PlatformEncryptedByteStore::inFiles(runtime.encryptedStorePath / "encrypted-store.dat",
                                               runtime.secretsPath / "encrypted-store.key");
}

// This depends on the secrets directory alone, unlike the store above. A runtime with a secrets
// directory but no store directory therefore gets a file-backed identifier next to a store in
// memory.
std::shared_ptr<IDeviceIdentifier> deviceIdentifier(const ContextRuntime& runtime) {
    if (runtime.secretsPath.empty()) return std::make_shared<RunDeviceIdentifier>();
    return std::make_shared<DeviceIdentifier>(runtime.secretsPath / "device-id.secret", [](const StoreProblem& p) {
        DebugTrace::write("device id: " + p.message);
    });
}

}  // namespace

// The binders capture nothing and work only on the context handed to them, so nothing local to
// this call has to outlive it.
void addDeviceStartupBindings(SceneGameContext& context) {
    context.addStepBinder("mobileStartup0", [](SceneGameContext& c) {
        Injector& in = *c.injector();
        // Mapped before anything else in this step, since the next line fetches the store back
        // through its interface, as later users of the container do.
        in.mapInstance<IEncryptedStorage>(std::make_shared<EncryptedStorage>(byteStore(c.runtime())));
        auto storage = in.get<IEncryptedStorage>();
        // A build described so starts from an empty store every time, before the device id
        // is computed (and so stored again).
        if (c.runtime().descriptor.description == "resetEncryptedStorage") storage->clearAll();
        // A stored key wins over the "env" entry of the value map, which is used only when the
        // store has none. The read comes after the reset above, so that a reset build does not
        // pick up the key of an earlier run.
        const std::optional<std::string> stored = storage->getString("SERVER_KEY");
        in.mapValue("SERVER_ENV", stored ? Value(*stored) : c.valueMap().get("env"));

        // The helper gets the store as a raw pointer. The local shared pointer is declared earlier
        // and so destroyed later, which keeps the store alive for as long as the helper.
        PersistentGuestUtil guest(std::make_shared<PlatformDeviceIdSource>(deviceIdentifier(c.runtime())));
        guest.init(storage.get());
        try {
            // The id is computed before mapValue is entered, so an exception leaves the name
            // unmapped and the rest of the startup goes on.
            in.mapValue("vtgDevice", Value(guest.vtgDevice()));
        } catch (const std::exception& e) {
            // Reported by the id's own computation; the guest login then has no device to bind.
            DebugTrace::write(std::string("vtgDevice: ") + e.what());
        }
    });
    context.addStepBinder(MobileSceneGameContext::INIT, [](SceneGameContext& c) {
        if (auto login = c.injector()->get<LoginModel>()) login->platform = std::string(LoginModel::PLATFORM_MOBILE);
    });
    context.addStepBinder("mobileStartup1", [](SceneGameContext& c) {
        Injector& in = *c.injector();
        in.mapSingletonFactory<IVTGService>(
            [](Injector& injector) -> std::shared_ptr<IVTGService> { return makeVTGService(injector); });
        // Asked through the container each time: the services are made on first use.
        in.mapSingletonFactory<IPlayerSession>([](Injector& injector) -> std::shared_ptr<IPlayerSession> {
            return std::make_shared<PlayerSession>(injector.get<IVTGService>(), injector.get<IPlayerService>());
        });
        in.mapSingletonFactory<IAssetUrlService>([](Injector& injector) -> std::shared_ptr<IAssetUrlService> {
            return std::make_shared<AssetUrlService>(makeServiceDependencies(injector));
        });
        in.mapSingletonFactory<MobileVersionService>([](Injector& injector) {
            // The named signal is looked up when the service is first made, not in this step, so
            // it has to be bound by that time.
            return std::make_shared<MobileVersionService>(makeServiceDependencies(injector),
                                                          injector.get<BaseSignal>("MobileVersionSignal"));
        });
    });
    context.addStepBinder("mobileStartup4", [](SceneGameContext& c) {
        Injector& in = *c.injector();
        in.mapSingletonFactory<NetworkMonitorService>([](Injector& injector) {
            // The monitor gets only a weak handle to the container. The container keeps the
            // singleton, so a shared handle would have the two keep each other alive.
            return std::make_shared<NetworkMonitorService>(injector.get<HttpClient>(),
                                                           injector.get<IUrlBuilder>("serverUrlBuilder"),
                                                           injector.get<IClock>(), injector.weak_from_this());
        });
        // The interface leads to the same singleton, so whoever asks for INetworkMonitor sees the
        // state of the one monitor.
        in.mapAlias<INetworkMonitor, NetworkMonitorService>();
    });
    context.addStepBinder(MobileSceneGameContext::CONTINUE_INIT, [](SceneGameContext& c) {
        Injector& in = *c.injector();
        auto monitor = in.get<INetworkMonitor>();
        auto versions = in.get<VersionModel>();
        // Without a monitor, or with one that holds no version, this is empty and the version
        // model keeps what it had.
        const auto version = monitor ? monitor->serverVersion() : std::nullopt;
        if (versions && version) versions->setVersion(std::make_shared<Version>(*version));
    });
}

}  // namespace lumi
