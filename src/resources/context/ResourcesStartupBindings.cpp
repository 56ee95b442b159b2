/*
 * Registers the start-up steps that install a WebP decode function, map the bundle cache, map the
 * loading and sound services, and give resources their retry signal. The mappings are mostly
 * factories, which look up their collaborators in the injector when they run, not when the step
 * runs. They form a chain: ResourceServices takes its loader context from ResourceLoaders,
 * ResourceManager takes ResourceServices, and SoundManager takes both the manager and the
 * services' loaders. A request for a later link can therefore build the earlier ones.
 */
#include "resources/context/ResourcesStartupBindings.h"

#include "core/context/SceneGameContext.h"
#include "core/controller/IStatsController.h"
#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/schedule/ProcessManager.h"
#include "core/service/IResourceManager.h"
#include "core/service/ISoundManager.h"
#include "core/signals/BaseSignal.h"
#include "core/signals/CountedSignal.h"
#include "platform/app/Application.h"
#include "platform/audio/Mixer.h"
#include "platform/image/ImageCodec.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/time/WallClockTimers.h"
#include "resources/context/ResourceLoaders.h"
#include "resources/resources/BaseResource.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/resourceTypes/WebPDecoder.h"
#include "resources/sounds/ResourceManagerSounds.h"
#include "resources/sounds/SessionSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "resources/sounds/SoundServices.h"
#include "server/dataModel/PlayerSettingsData.h"
#include "server/model/ILoaderProgressSource.h"
#include "server/service/IUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "server/util/IActivationGate.h"

namespace lumi {

void addResourcesStartupBindings(SceneGameContext& context) {
    context.addStepBinder("startup0", [](SceneGameContext&) {
        // WebP pictures are decoded at once by the image codec, unless a decoder is installed.
        if (WebPDecoder::decodeFunction()) return;
        // A decode function that is already set wins, so a custom decoder has to be installed
        // before this step runs.
        WebPDecoder::setDecodeFunction([](std::span<const uint8_t> bytes) -> std::shared_ptr<PixelBuffer> {
            LoadResult<PixelBuffer> decoded = ImageCodec::decode(bytes);
            // A failed decode becomes a null picture; the reason held in the LoadResult goes no
            // further.
            return decoded.ok() ? decoded.value : nullptr;
        });
    });
    context.addStepBinder("mobileStartup1", [](SceneGameContext& ctx) {
        Injector& injector = *ctx.injector();
        const ContextRuntime& runtime = ctx.runtime();
        // The factory copies the two folder pointers, not the folders, so the folders must still
        // exist when the cache is first asked for and for as long as it uses them.
        injector.mapSingletonFactory<MobileResourceCache>(
            [applicationFolder = runtime.applicationFolder, storageFolder = runtime.storageFolder](Injector& in) {
                MobileResourceCache::Environment env;
                env.scheduler = in.get<ProcessManager>();
                env.applicationFolder = applicationFolder;
                env.storageFolder = storageFolder;
                return std::make_shared<MobileResourceCache>(std::move(env));
            });
        // Code asking for the interface gets the same cache object as code asking for the concrete
        // type, so versions set through one are seen through the other.
        injector.mapAlias<IResourceCache, MobileResourceCache>();
    });
    context.addStepBinder("startup12", [](SceneGameContext& ctx) {
        // Made when first asked for, from what is bound by then.
        const ContextRuntime& runtime = ctx.runtime();
        // The runtime's mixer: sounds decode for it and play through it.
        if (runtime.mixer) ctx.injector()->mapInstance<Mixer>(runtime.mixer);
        // Without an HTTP client ResourceLoaders gets no mapping here, and the ResourceServices
        // factory below allows for getting none.
        if (runtime.http) {
            // The capture copies the whole ContextRuntime, because the factory may run long after
            // this step has returned.
            ctx.injector()->mapSingletonFactory<ResourceLoaders>([runtime](Injector& in) {
                const Value assetUrls = in.value("assetUrls");
                // A missing or null "assetUrls" becomes an empty list, so no server is trusted by
                // name. The temporary string lives until make_shared returns, which covers the
                // constructor's parsing of the view.
                return std::make_shared<ResourceLoaders>(runtime,
                                                         assetUrls.isNullish() ? std::string() : Coercion::toText(assetUrls));
            });
        }
        ctx.injector()->mapSingletonFactory<ResourceServices>(
            [graphics = runtime.graphics, application = runtime.application](Injector& in) {
                auto services = std::make_shared<ResourceServices>();
                // Only the context is kept here. The frame step that polls it belongs to the
                // ResourceLoaders object, so if that object were destroyed, the context would live
                // on but no longer be polled.
                if (auto loaders = in.get<ResourceLoaders>()) services->loaders = loaders->context();
                services->cache = in.get<IResourceCache>();
                services->activation = in.get<IActivationGate>();
                services->statistics = in.get<IStatsController>();
                services->registry = in.get<ServiceRegistry>();
                services->console = in.get<ConsoleModel>();
                services->graphics = graphics;
                // This is the same application decoder that ResourceLoaders hands to its context.
                if (application) services->images = application->imageDecoder();
                services->fonts = in.get<BitmapFontRegistry>();
                services->mixer = in.get<Mixer>();
                return services;
            });
        // The one resource manager, over the collaborators bound by now; the loading progress
        // hears it as its download source.
        ctx.injector()->mapSingletonFactory<ResourceManager>([](Injector& in) {
            ResourceManager::Collaborators c;
            c.scheduler = in.get<ProcessManager>();
            c.console = in.get<ConsoleModel>();
            // This lookup uses a name as well as a type, so the mapping must be made under exactly
            // this name; the same holds for "RestoreCompleteSignal" below.
            c.assetUrlBuilder = in.get<IUrlBuilder>("assetUrlBuilder");
            c.statistics = in.get<IStatsController>();
            c.cache = in.get<IResourceCache>();
            c.restoreComplete = in.get<CountedSignal>("RestoreCompleteSignal");
            // Cache, console and statistics are requested under the same types as in the
            // ResourceServices factory, so the manager and its resources use the same mappings.
            c.services = in.get<ResourceServices>();
            c.timers = in.get<WallClockTimers>();
            return std::make_shared<ResourceManager>(std::move(c));
        });
        ctx.injector()->mapAlias<ILoaderProgressSource, ResourceManager>();
        // The session's steps load their manifests and the static data through it.
        ctx.injector()->mapAlias<IResourceManager, ResourceManager>();
        // The one global sound manager; its sounds load through the resource manager.
        ctx.injector()->mapSingletonFactory<SoundManager>([](Injector& in) {
            auto services = std::make_shared<sounds::SoundServices>();
            services->mixer = in.get<Mixer>();
            // Sounds share the resources' LoaderContext, and with it the trusted hosts and the
            // frame polling. The pointer stays empty when there are no loaders.
            if (auto resources = in.get<ResourceServices>()) services->loaders = resources->loaders;
            services->resources = std::make_shared<sounds::ResourceManagerSounds>(in.get<ResourceManager>());
            services->scheduler = in.get<ProcessManager>();
            services->console = in.get<ConsoleModel>();
            auto sounds = std::make_shared<SoundManager>(std::move(services));
            // The player's volumes until the server's settings arrive.
            sounds->setSoundVolume(PlayerSettingsData::DEFAULT_VOLUME);
            // Both volumes are set before the manager is returned, so whoever asked for it first
            // already finds the defaults in place.
            sounds->setMusicVolume(PlayerSettingsData::DEFAULT_VOLUME);
            return sounds;
        });
        // Core's session steps and commands reach the same manager through their own interface.
        ctx.injector()->mapSingletonFactory<ISoundManager>([](Injector& in) -> std::shared_ptr<ISoundManager> {
            // This wraps the mapped SoundManager rather than making a second one, so it is built
            // on first request if nothing has asked for it yet.
            return std::make_shared<SessionSoundManager>(in.get<SoundManager>());
        });
    });
    context.addStepBinder("startup13", [](SceneGameContext& ctx) {
        // Resources announce their retries on the signal the request layer uses for its own.
        if (ctx.injector()->hasMapping<BaseSignal>("ServiceRetrySignal")) {
            // BaseResource keeps the signal weakly in one slot for the whole process. Something
            // else must keep the signal alive, and a later context running this step replaces it
            // for every resource.
            BaseResource::setServiceRetrySignal(ctx.injector()->get<BaseSignal>("ServiceRetrySignal"));
        }
    });
}

}  // namespace lumi
