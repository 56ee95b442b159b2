#include "resources/context/ResourcesStartupBindings.h"

#include "src/core/context/SceneGameContextFixture.h"

#include <fstream>

#include "core/util/DeviceProfile.h"
#include "platform/files/DiskFolder.h"
#include "core/signals/BaseSignal.h"
#include "resources/resources/BaseResource.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/resourceTypes/WebPDecoder.h"
#include "support/FixtureFiles.h"
#include "server/service/ServiceRegistry.h"
#include "support/TempFolder.h"

namespace lumi {
namespace {

// A cache that stands in before the device's is bound.
class StandInCache : public IResourceCache {
public:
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
    std::optional<std::string> version_;
};

class ResourcesStartupBindingsTest : public SceneGameContextTest {
protected:
    DeviceLikeContext& makeWithFolders() {
        ContextRuntime r = runtime();
        r.applicationFolder = &appFolder;
        r.storageFolder = &storage;
        context = std::make_shared<DeviceLikeContext>(root, r, false);
        return *context;
    }

    testing::TempFolder appDir;
    testing::TempFolder storageDir;
    DiskFolder appFolder{appDir.path()};
    DiskFolder storage{storageDir.path()};
};

TEST_F(ResourcesStartupBindingsTest, the_second_device_step_binds_one_shared_cache_over_the_runtimes_folders) {
    DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
    std::filesystem::create_directories(appDir / "Amf/Phone");
    std::ofstream(appDir / "Amf/Phone/Manifest.json") << R"({"Lobby": "d1"})";
    auto& c = makeWithFolders();
    c.addStepBinder("mobileStartup1", [](SceneGameContext& ctx) {
        ctx.injector()->mapSingleton<IResourceCache, StandInCache>();
    });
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
    EXPECT_EQ(std::static_pointer_cast<IResourceCache>(in.get<MobileResourceCache>()), in.get<IResourceCache>());

    bool loaded = false;
    cache->load(Value(Object::make()), [&] { loaded = true; });
    frame();
    EXPECT_TRUE(loaded) << "answered through the application's scheduler";
    EXPECT_TRUE(storage.exists("Amf/Phone/Manifest.json").value());
    DeviceProfile::setCurrent(nullptr);
}

TEST_F(ResourcesStartupBindingsTest, resources_get_the_retry_signal_before_init_and_their_collaborators_from_the_context) {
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
    EXPECT_FALSE(BaseResource::serviceRetrySignal());
}

TEST_F(ResourcesStartupBindingsTest, a_context_without_the_device_steps_binds_no_cache) {
    auto plain = std::make_shared<SceneGameContext>(root, runtime(), false);
    addResourcesStartupBindings(*plain);
    plain->startup();
    frame();
    EXPECT_FALSE(plain->injector()->hasMapping<IResourceCache>());
}

}  // namespace
}  // namespace lumi
