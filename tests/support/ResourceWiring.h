/*
 * Builds a working resource manager for tests from real parts, with recorders for statistics,
 * errors and console. The constructor makes the scheduler, loaders and cache, gathers them in one
 * services object and hands everything to the manager last. Several of these parts are given plain
 * pointers to the clock and folders that are members here, so the object must outlive their use.
 * pollNetwork() covers the downloads alone; running the scheduler and the timers is left to the
 * caller.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/schedule/ProcessManager.h"
#include "core/signals/CountedSignal.h"
#include "platform/clock/FrameClock.h"
#include "platform/files/ApplicationFolder.h"
#include "platform/files/DiskFolder.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "platform/inject/Injector.h"
#include "platform/loading/LoaderContext.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/time/SystemClock.h"
#include "platform/time/WallClockTimers.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceServices.h"
#include "server/processes/LoadResourceCache.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "src/resources/support/ResourceTestBed.h"
#include "support/RecordingConsole.h"

namespace lumi::testing {

// The game's real resource side, wired as the composition root does it: the resource manager
// and the bundle cache over the device's application and storage folders, fetching from the
// asset server at `assetBase` over curl, on a scheduler of the given frame clock and wall-clock
// timers of its own. Statistics, errors and console lines are recorded. The caller polls it
// in its frames.
struct ResourceWiring {
    // Members are initialised in the order they are declared, whatever the order written here. The
    // clock is the first of them, so the scheduler can take it, and members with default
    // initialisers, such as http and services, are ready before the body runs.
    ResourceWiring(const std::string& assetBase, const std::filesystem::path& application,
                   const std::filesystem::path& storage, std::shared_ptr<FrameClock> frameClock,
                   std::shared_ptr<ImageDecoder> imageDecoder, std::shared_ptr<GraphicsContext> graphicsContext)
        : appFolder(application),
          storageFolder(storage),
          scheduler(std::make_shared<ProcessManager>(std::move(frameClock), clock)),
          images(std::move(imageDecoder)),
          graphics(std::move(graphicsContext)),
          assets(std::make_shared<AssetUrlBuilder>(assetBase)) {
        LoaderContext::Services loading;
        loading.http = http;
        // The loaders want shared pointers, but the folders and the clock are members of this
        // object and must not be deleted through them, hence unowned().
        loading.application = unowned<const IReadableFolder>(&appFolder);
        loading.storage = unowned<const IReadableFolder>(&storageFolder);
        loading.images = images;
        loading.clock = unowned<const IClock>(&clock);
        LoaderPolicy policy;
        policy.trustUrl(assetBase);
        loaders = std::make_shared<LoaderContext>(std::move(loading), std::move(policy));

        MobileResourceCache::Environment env;
        env.scheduler = scheduler;
        // Plain pointers into this object: the cache must not be used once the wiring is gone.
        env.applicationFolder = &appFolder;
        env.storageFolder = &storageFolder;
        env.profileName = [] { return std::string("Phone"); };
        cache = std::make_shared<MobileResourceCache>(std::move(env));

        // The services object starts out empty and is filled here, once the loaders and the cache
        // exist and before the manager receives it.
        services->cache = cache;
        services->loaders = loaders;
        services->statistics = statistics;
        services->registry = registry;
        services->errors = errors;
        services->console = console;
        services->graphics = graphics;
        services->images = images;
        services->fonts = fonts;

        ResourceManager::Collaborators c;
        c.scheduler = scheduler;
        c.console = console;
        c.assetUrlBuilder = assets;
        c.statistics = statistics;
        c.cache = cache;
        c.restoreComplete = restore;
        c.services = services;
        c.timers = timers;
        c.errors = errors;
        manager = std::make_shared<ResourceManager>(std::move(c));
    }
    // A copy would share the manager, cache and loaders of the original, and with them the
    // pointers to the original's clock and folders.
    ResourceWiring(const ResourceWiring&) = delete;
    ResourceWiring& operator=(const ResourceWiring&) = delete;

    // The network's part of a frame: finished transfers, then the loaders waiting on them.
    void pollNetwork() {
        // In this order a transfer that finishes now can reach its loader in the same frame;
        // swapped, the loader would see it one call later.
        http->poll();
        loaders->poll();
    }
    // The asset server's manifest through the session's step, as the game loads it at start-up;
    // the step runs on the scheduler until it completes.
    std::shared_ptr<LoadResourceCache> startCacheManifests() {
        // Each call uses a fresh injector holding just these mappings. The step is returned so
        // that the caller can watch it while running the scheduler.
        auto in = Injector::create();
        in->mapInstance<IResourceCache>(cache);
        in->mapInstance<IResourceManager>(manager);
        in->mapInstance<ProcessManager>(scheduler);
        in->mapValue("appVersion", Value("1.12.33"));
        in->mapValue("staticDataVersion", Value("1"));
        auto step = in->instantiate<LoadResourceCache>();
        scheduler->add(step);
        return step;
    }

    template <typename T>
    static std::shared_ptr<T> unowned(T* object) {
        // The aliasing constructor pairs an empty owner with the address: get() returns the
        // object, use_count() is 0, and dropping the last copy deletes nothing.
        return std::shared_ptr<T>(std::shared_ptr<void>(), object);
    }

    // Keep this first: the scheduler and the timers are constructed from it, and it is destroyed
    // after them.
    SystemClock clock;
    ApplicationFolder appFolder;
    DiskFolder storageFolder;
    std::shared_ptr<ProcessManager> scheduler;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
    std::shared_ptr<ImageDecoder> images;
    std::shared_ptr<GraphicsContext> graphics;
    std::shared_ptr<LoaderContext> loaders;
    std::shared_ptr<MobileResourceCache> cache;
    // Must stay above statistics and errors, which are both constructed from it.
    ResourceLog log;
    std::shared_ptr<RecordingStatistics> statistics = std::make_shared<RecordingStatistics>(log);
    std::shared_ptr<RecordingResourceErrors> errors = std::make_shared<RecordingResourceErrors>(log);
    std::shared_ptr<RecordingConsole> console = std::make_shared<RecordingConsole>();
    std::shared_ptr<ServiceRegistry> registry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<BitmapFontRegistry> fonts = std::make_shared<BitmapFontRegistry>();
    std::shared_ptr<CountedSignal> restore = std::make_shared<CountedSignal>(0, "RestoreCompleteSignal");
    std::shared_ptr<ResourceServices> services = std::make_shared<ResourceServices>();
    std::shared_ptr<AssetUrlBuilder> assets;
    // Declared last, so on destruction this reference is released first, while the other members
    // still exist.
    std::shared_ptr<ResourceManager> manager;
};

}  // namespace lumi::testing
