/*
 * Checks what the resources part adds to a starting context: the device cache, the retry signal,
 * the shared resource services, the picture decoder, the resource manager and the sound manager.
 * Each test adds the resources' bindings to a context, calls startup() and runs a frame or more,
 * then asks the injector for the results. Binders of the tests' own run at named steps, to supply
 * what a later step needs or to note what is bound by then. The profile, retry signal and decode
 * function are process-wide, so the tests reset them around their use.
 */
#include "resources/context/ResourcesStartupBindings.h"

#include "src/core/context/SceneGameContextFixture.h"

#include <fstream>

#include "core/schedule/ProcessManager.h"
#include "core/service/IResourceManager.h"
#include "core/signals/CountedSignal.h"
#include "core/util/DeviceProfile.h"
#include "platform/app/Application.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/loading/LoaderContext.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "server/model/ILoaderProgressSource.h"
#include "server/model/ProgressTrackerModel.h"
#include "server/service/AssetUrlBuilder.h"
#include "platform/files/DiskFolder.h"
#include "core/signals/BaseSignal.h"
#include "resources/resources/BaseResource.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/resourceTypes/WebPDecoder.h"
#include "resources/sounds/SoundManager.h"
#include "core/service/ISoundManager.h"
#include "support/FixtureFiles.h"
#include "server/service/ServiceRegistry.h"
#include "support/TempFolder.h"

namespace lumi {
namespace {

// A cache that stands in before the device's is bound.
class StandInCache : public IResourceCache {
public:
    // Neither callback is ever called, so a load that is answered cannot have gone through this
    // class.
    void load(const Value&, Callback, Callback) override {}
    void update(const Value&, Callback, Callback) override {}
    const std::optional<std::string>& version() const override { return version_; }
    void setVersion(std::optional<std::string>) override {}
    const std::optional<std::string>& staticDataVersion() const override { return version_; }
    void setStaticDataVersion(std::optional<std::string>) override {}
    std::string getAmfUrl(std::string_view) const override { return {}; }
    bool hasResource(std::string_view, std::string_view) const override { return false; }
    std::string decorateUrl(std::string_view) const override { return {}; }
    void cacheResource(std::string_view, const Value&) override {}
    std::string defaultRootCacheLocation() const override { return {}; }

private:
    // Never set: the version getters return a reference and need a member to refer to.
    std::optional<std::string> version_;
};

class ResourcesStartupBindingsTest : public SceneGameContextTest {
protected:
    DeviceLikeContext& makeWithFolders() {
        // The runtime takes the folders by address, so they are fixture members and not locals of
        // this function.
        ContextRuntime r = runtime();
        r.applicationFolder = &appFolder;
        r.storageFolder = &storage;
        context = std::make_shared<DeviceLikeContext>(root, r, false);
        return *context;
    }

    // Members are initialised in order of declaration, so the two temporary folders must come
    // before the disk folders built from their paths.
    testing::TempFolder appDir;
    testing::TempFolder storageDir;
    DiskFolder appFolder{appDir.path()};
    DiskFolder storage{storageDir.path()};
};

TEST_F(ResourcesStartupBindingsTest, the_second_device_step_binds_one_shared_cache_over_the_runtimes_folders) {
    DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
    std::filesystem::create_directories(appDir / "Amf/Phone");
    // The manifest is written to the application folder alone; after the load it must be in the
    // storage folder too.
    std::ofstream(appDir / "Amf/Phone/Manifest.json") << R"({"Lobby": "d1"})";
    auto& c = makeWithFolders();
    // This binder is added before the resources' own, so at the same step this cache is bound
    // first and then replaced.
    c.addStepBinder("mobileStartup1", [](SceneGameContext& ctx) {
        ctx.injector()->mapSingleton<IResourceCache, StandInCache>();
    });
    // Starts as true, so the check for false also fails if the step never runs.
    bool boundAtStep0 = true;
    c.addStepBinder("mobileStartup0", [&](SceneGameContext& ctx) {
        boundAtStep0 = ctx.injector()->hasMapping<IResourceCache>();
    });
    addResourcesStartupBindings(c);
    c.startup();
    frame();

    auto& in = *c.injector();
    EXPECT_FALSE(boundAtStep0);
    auto cache = std::dynamic_pointer_cast<MobileResourceCache>(in.get<IResourceCache>());
    ASSERT_TRUE(cache) << "the device's cache replaces the stand-in";
    EXPECT_EQ(in.get<IResourceCache>(), in.get<IResourceCache>());
    // The interface and the concrete class must lead to one object, or state set through one would
    // be missing from the other.
    EXPECT_EQ(std::static_pointer_cast<IResourceCache>(in.get<MobileResourceCache>()), in.get<IResourceCache>());

    bool loaded = false;
    cache->load(Value(Object::make()), [&] { loaded = true; });
    frame();
    EXPECT_TRUE(loaded) << "answered through the application's scheduler";
    EXPECT_TRUE(storage.exists("Amf/Phone/Manifest.json").value());
    // Set back, because the profile is process-wide and later tests would inherit the phone.
    DeviceProfile::setCurrent(nullptr);
}

TEST_F(ResourcesStartupBindingsTest, resources_get_the_retry_signal_before_init_and_their_collaborators_from_the_context) {
    // Emptied first, so that a signal found later was put there by this startup.
    BaseResource::setServiceRetrySignal({});
    auto& c = makeWithFolders();
    bool signalSetAtInit = false;
    addResourcesStartupBindings(c);
    // Binders of the last step run in the order added, before init.
    c.addStepBinder("startup13", [&](SceneGameContext& ctx) {
        signalSetAtInit = BaseResource::serviceRetrySignal() == ctx.injector()->get<BaseSignal>("ServiceRetrySignal");
        // Bound late: the collaborators are gathered when first asked for.
        ctx.injector()->mapSingleton<ServiceRegistry>();
    });
    c.startup();
    frame();
    frame();
    ASSERT_EQ(c.inits, 1);
    EXPECT_TRUE(signalSetAtInit);
    ASSERT_TRUE(BaseResource::serviceRetrySignal());
    EXPECT_EQ(BaseResource::serviceRetrySignal()->name(), "ServiceRetrySignal");

    auto services = c.injector()->get<ResourceServices>();
    ASSERT_TRUE(services);
    EXPECT_EQ(services, c.injector()->get<ResourceServices>());
    EXPECT_EQ(services->cache, c.injector()->get<IResourceCache>());
    EXPECT_EQ(services->registry, c.injector()->get<ServiceRegistry>());
    EXPECT_EQ(services->graphics, graphics);

    // WebP pictures decode through the image codec.
    ASSERT_TRUE(WebPDecoder::decodeFunction());
    const auto pixels = WebPDecoder::decodeFunction()(testing::readFixture("platform/image/fixtures/tiles.webp"));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), 4);
    WebPDecoder::setDecodeFunction({});

    // The slot holds the signal weakly: it goes with the context.
    context.reset();
    // From here on c must not be used, since it refers to the context just released.
    EXPECT_FALSE(BaseResource::serviceRetrySignal());
}

TEST_F(ResourcesStartupBindingsTest, step_twelve_binds_one_resource_manager_over_the_contexts_collaborators) {
    Application app{ApplicationConfig{}};
    auto transport = std::make_unique<FakeHttpTransport>();
    ContextRuntime r = runtime();
    r.application = &app;
    r.http = std::make_shared<HttpClient>(std::move(transport));
    r.applicationFolder = &appFolder;
    r.storageFolder = &storage;
    context = std::make_shared<DeviceLikeContext>(root, r, false);
    auto& c = *context;
    auto assets = std::make_shared<AssetUrlBuilder>("http://cdn.vantrelgames.com/");
    // Step 11 supplies what step 12 reads: the asset bases as one string parted by a space, and
    // the URL builder under its own name.
    c.addStepBinder("startup11", [&](SceneGameContext& ctx) {
        ctx.injector()->mapValue("assetUrls", Value("http://cdn.vantrelgames.com/ http://cdn2.vantrelgames.com/"));
        ctx.injector()->mapInstance<IUrlBuilder>(assets, "assetUrlBuilder");
    });
    bool boundAtStep11 = true;
    c.addStepBinder("startup11", [&](SceneGameContext& ctx) {
        boundAtStep11 = ctx.injector()->hasMapping<ResourceManager>();
    });
    addResourcesStartupBindings(c);
    c.startup();
    frame();

    auto& in = *c.injector();
    EXPECT_FALSE(boundAtStep11);
    auto manager = in.get<ResourceManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager, in.get<ResourceManager>());
    EXPECT_EQ(ResourceManager::instance(), manager.get());
    EXPECT_EQ(std::dynamic_pointer_cast<ResourceManager>(in.get<ILoaderProgressSource>()), manager);
    EXPECT_EQ(std::dynamic_pointer_cast<ResourceManager>(in.get<IResourceManager>()), manager)
        << "the session's steps load through it";
    // The tracker finds the manager through the injector and subscribes when it is made, which
    // accounts for the single listener.
    auto tracker = in.instantiate<ProgressTrackerModel>();
    EXPECT_EQ(manager->progressSignal().numListeners(), 1u) << "the loading progress hears the manager";
    EXPECT_EQ(manager->assetUrlBuilder(), assets);
    EXPECT_EQ(manager->collaborators().restoreComplete, in.get<CountedSignal>("RestoreCompleteSignal"));
    // The manager holds the scheduler weakly, hence the lock before the two are compared.
    EXPECT_EQ(manager->collaborators().scheduler.lock(),
              std::static_pointer_cast<BaseProcessManager>(in.get<ProcessManager>()));
    const auto loaders = in.get<ResourceServices>()->loaders;
    ASSERT_TRUE(loaders);
    // The second host appears only in the assetUrls list and not in the builder, so the policy
    // must have read the whole list.
    EXPECT_TRUE(loaders->policy().isTrusted("cdn2.vantrelgames.com")) << "every asset base is trusted";
    EXPECT_FALSE(loaders->policy().isTrusted("elsewhere.example"));

    // The loaders are polled in the shell's network phase: a file of the application folder
    // loads with the frames.
    std::filesystem::create_directories(appDir / "Data");
    std::ofstream(appDir / "Data/Config.json") << R"({"k": 7})";
    auto resource = std::dynamic_pointer_cast<JSONResource>(
        manager->loadResource("embedded:/Data/Config.json", ResourceTypes::json(), Value::null(), {}, {}, false));
    ASSERT_TRUE(resource);
    // Runs at most five of the application's own frames and stops as soon as the file is in, so a
    // load that never ends fails the next check and does not hang the test.
    for (int i = 0; i < 5 && !resource->isLoaded(); ++i) app.runFrame(1.0 / 60);
    ASSERT_TRUE(resource->isLoaded());
    EXPECT_EQ(resource->data()["k"].asNumber(), 7);
    const auto steps = app.describeFrame();
    EXPECT_NE(std::find(steps.begin(), steps.end(), "network:loaders"), steps.end());

    // One global sound manager, reachable as the class-wide instance, its sounds loading through
    // the resource manager.
    auto sounds = in.get<SoundManager>();
    ASSERT_TRUE(sounds);
    EXPECT_EQ(sounds, in.get<SoundManager>());
    EXPECT_EQ(SoundManager::instance(), sounds.get());
    // The manager has already been asked for the config file, so growth is measured and not a
    // fixed count.
    const std::size_t before = manager->numResources();
    sounds->loadSoundList("Data/Sounds.json");
    EXPECT_EQ(manager->numResources(), before + 1) << "the sound document is asked of the resource manager";

    // Core's session steps reach the same manager: volumes pass through, and the screens' mini
    // managers are found and dropped by id.
    auto session = in.get<ISoundManager>();
    ASSERT_TRUE(session);
    session->setMusicVolume(0.6);
    session->setSoundVolume(0.3);
    EXPECT_DOUBLE_EQ(sounds->musicVolume(), 0.6);
    EXPECT_DOUBLE_EQ(sounds->soundVolume(), 0.3);
    EXPECT_FALSE(session->getMiniSoundManager("Music"));
    auto music = sounds->createMiniSoundManager("Music");
    EXPECT_TRUE(session->getMiniSoundManager("Music"));
    // The local music keeps the mini manager alive through the removal, so the lookup by id fails
    // because the entry is gone and not because the object is.
    session->removeMiniSoundManager("Music");
    EXPECT_FALSE(sounds->getMiniSoundManager("Music"));
    music.reset();
    session.reset();

    // The context goes first, then the pointers held here. The class-wide instances are checked
    // only after their owners are gone, since one left over would keep a manager alive. Both c and
    // in refer into the context and are not to be used after this.
    context.reset();
    manager.reset();
    tracker.reset();
    sounds.reset();
    EXPECT_EQ(SoundManager::instance(), nullptr);
    const auto after = app.describeFrame();
    EXPECT_EQ(std::find(after.begin(), after.end(), "network:loaders"), after.end()) << "the step goes with the context";
    EXPECT_EQ(ResourceManager::instance(), nullptr);
}

TEST_F(ResourcesStartupBindingsTest, a_context_without_the_device_steps_binds_no_cache) {
    // A plain context, unlike the device-like one, has no mobileStartup steps, so the binder that
    // would map the cache is never run.
    auto plain = std::make_shared<SceneGameContext>(root, runtime(), false);
    addResourcesStartupBindings(*plain);
    plain->startup();
    frame();
    EXPECT_FALSE(plain->injector()->hasMapping<IResourceCache>());
}

}  // namespace
}  // namespace lumi
