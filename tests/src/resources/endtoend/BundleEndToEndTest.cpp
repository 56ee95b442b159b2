// Bundles loaded from the local game server into a real storage folder: a real resource
// manager and bundle cache over curl, the disk and the image decoder, the frames run by hand
// with a short sleep between them. Requests go to 127.0.0.1 only; every wait is bounded.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "core/schedule/ProcessManager.h"
#include "core/service/IResourceManager.h"
#include "core/signals/CountedSignal.h"
#include "core/util/DeviceProfile.h"
#include "platform/clock/FrameClock.h"
#include "platform/files/ApplicationFolder.h"
#include "platform/files/DiskFolder.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "platform/inject/Injector.h"
#include "platform/json/JsonReader.h"
#include "platform/loading/LoaderContext.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/time/SystemClock.h"
#include "platform/time/WallClockTimers.h"
#include "platform/value/Object.h"
#include "resources/resources/MobileResourceCache.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "server/processes/LoadResourceCache.h"
#include "server/service/AssetUrlBuilder.h"
#include "server/service/ServiceRegistry.h"
#include "src/resources/support/ResourceTestBed.h"
#include "src/resources/support/TextureFixtures.h"
#include "support/RecordingConsole.h"
#include "support/TempFolder.h"
#include "tools/devserver/DevServer.h"

using namespace lumi;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

namespace {

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

Ref<Object> readJsonObject(const fs::path& path) { return json::parse(readBytes(path)).value.asObject(); }

std::string packed(const std::string& name) { return readBytes(fs::path(LUMI_E2E_PACKED) / name); }

// The served digest of a bundle in one of the packed asset manifests.
std::string digest(const char* manifest, const char* bundle) {
    const auto object = readJsonObject(fs::path(LUMI_E2E_PACKED) / manifest);
    const auto text = object ? object->get(bundle).asString() : std::nullopt;
    return text ? std::string(*text) : std::string();
}

// A loopback port that nothing listens on: bound, then closed again.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

template <typename T>
std::shared_ptr<T> unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<void>(), object);
}

// The local game server on a free loopback port, on a thread of its own, over an assets folder
// the test fills; its request log.
class LocalServer {
public:
    explicit LocalServer(const fs::path& assets) {
        devserver::DevServerSettings settings;
        settings.contentDir = LUMI_DEVSERVER_CONTENT;
        settings.assetsDir = assets;
        settings.log = [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            log_.push_back(line);
        };
        server_ = std::make_unique<devserver::DevServer>(settings);
        if (auto problem = server_->load()) throw std::runtime_error(*problem);
        port_ = server_->bind(0);
        if (port_ <= 0) throw std::runtime_error("no free port");
        thread_ = std::thread([this] { server_->run(); });
    }
    ~LocalServer() {
        server_->stop();
        thread_.join();
    }
    std::string assetBase() const { return "http://127.0.0.1:" + std::to_string(port_) + "/assets/"; }
    devserver::FaultRules& faults() { return server_->faults(); }
    // The asset requests logged since the last call.
    Lines takeAssetLines() {
        std::lock_guard lock(mutex_);
        Lines out;
        for (std::size_t i = taken_; i < log_.size(); ++i)
            if (log_[i].find("/assets/") != std::string::npos) out.push_back(log_[i]);
        taken_ = log_.size();
        return out;
    }

private:
    std::unique_ptr<devserver::DevServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    Lines log_;
    std::size_t taken_ = 0;
};

// One run of the game's loading: a new manager and bundle cache over the application and
// storage folders, fetching from the asset server at `assetBase`.
struct GameRun {
    GameRun(const fs::path& app, const fs::path& storage, const std::string& assetBase)
        : appFolder(app), storageFolder(storage), assets(std::make_shared<AssetUrlBuilder>(assetBase)) {
        LoaderContext::Services loading;
        loading.http = http;
        loading.application = unowned<const IReadableFolder>(&appFolder);
        loading.storage = unowned<const IReadableFolder>(&storageFolder);
        loading.images = images;
        loading.clock = unowned<const IClock>(&clock);
        LoaderPolicy policy;
        policy.trustUrl(assetBase);
        loaders = std::make_shared<LoaderContext>(std::move(loading), std::move(policy));

        MobileResourceCache::Environment env;
        env.scheduler = scheduler;
        env.applicationFolder = &appFolder;
        env.storageFolder = &storageFolder;
        env.profileName = [] { return std::string("Phone"); };
        cache = std::make_shared<MobileResourceCache>(std::move(env));

        graphics->created("test driver");
        registry->handleCriticalNetworkError = [this] { log.lines.push_back("critical"); };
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

    void frame() {
        http->poll();
        loaders->poll();
        images->poll();
        timers->poll();
        mainClock->advanceTime(0.05);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Frames until the predicate holds, for at most 10 s of wall-clock time.
    bool frameUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) frame();
        return done();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // The remote manifest through the session's step, as the game loads it at start-up.
    bool loadCacheManifests() {
        auto in = Injector::create();
        in->mapInstance<IResourceCache>(cache);
        in->mapInstance<IResourceManager>(manager);
        in->mapInstance<ProcessManager>(scheduler);
        in->mapValue("appVersion", Value("1.12.33"));
        in->mapValue("staticDataVersion", Value("1"));
        auto step = in->instantiate<LoadResourceCache>();
        scheduler->add(step);
        return frameUntil([&] { return step->isComplete(); });
    }

    // Loads a bundle; the number of loaded and of failed answers.
    struct Answers {
        int loaded = 0;
        int failed = 0;
    };
    std::shared_ptr<Answers> load(const std::shared_ptr<ResourceBundle>& bundle) {
        auto answers = std::make_shared<Answers>();
        manager->loadResourceBundle(
            bundle, [answers] { ++answers->loaded; }, {}, [answers] { ++answers->failed; });
        return answers;
    }

    SystemClock clock;
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(mainClock, clock);
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    ApplicationFolder appFolder;
    DiskFolder storageFolder;
    std::shared_ptr<HttpClient> http = std::make_shared<HttpClient>(std::make_unique<CurlHttpTransport>());
    std::shared_ptr<ImageDecoder> images = std::make_shared<ImageDecoder>();
    std::shared_ptr<LoaderContext> loaders;
    std::shared_ptr<MobileResourceCache> cache;
    lumi::testing::ResourceLog log;
    std::shared_ptr<lumi::testing::RecordingStatistics> statistics = std::make_shared<lumi::testing::RecordingStatistics>(log);
    std::shared_ptr<lumi::testing::RecordingResourceErrors> errors = std::make_shared<lumi::testing::RecordingResourceErrors>(log);
    std::shared_ptr<lumi::testing::RecordingConsole> console = std::make_shared<lumi::testing::RecordingConsole>();
    std::shared_ptr<ServiceRegistry> registry = std::make_shared<ServiceRegistry>();
    std::shared_ptr<GraphicsContext> graphics = std::make_shared<GraphicsContext>();
    std::shared_ptr<BitmapFontRegistry> fonts = std::make_shared<BitmapFontRegistry>();
    std::shared_ptr<CountedSignal> restore = std::make_shared<CountedSignal>(0, "RestoreCompleteSignal");
    std::shared_ptr<ResourceServices> services = std::make_shared<ResourceServices>();
    std::shared_ptr<AssetUrlBuilder> assets;
    std::shared_ptr<ResourceManager> manager;
};

// The phone profile in bundle mode, the folders of the device and the asset server's folder:
// the local game server's own assets with the demo bundles and their manifest beside them.
class BundleEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
        DeviceProfile::setUseBundles(true);
        fs::copy(fs::path(LUMI_E2E_CONTENT) / "app", app.path(), fs::copy_options::recursive);
        fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
        serve("Manifest.json", "Shared.amf");
    }
    void TearDown() override {
        DeviceProfile::setCurrent(nullptr);
        DeviceProfile::setUseBundles(false);
    }
    // The asset server's manifest and its Shared bundle, from the packed files of those names.
    void serve(const char* manifest, const char* shared) {
        writeBytes(assets / "Amf/Phone/Manifest.json", packed(manifest));
        writeBytes(assets / "Amf/Phone/Media.amf", packed("Media.amf"));
        writeBytes(assets / "Amf/Phone/Shared.amf", packed(shared));
    }
    static Lines amfLines(const Lines& lines) {
        Lines out;
        for (const auto& line : lines)
            if (line.find(".amf") != std::string::npos) out.push_back(line);
        return out;
    }

    lumi::testing::TextureSettings textures{1};
    lumi::testing::TempFolder app;
    lumi::testing::TempFolder storage;
    lumi::testing::TempFolder assets;
};

TEST_F(BundleEndToEnd, bundles_come_from_the_server_once_then_from_the_device_and_a_changed_one_again) {
    {
        SCOPED_TRACE("a first run fetches the manifest and each bundle once and keeps them");
        LocalServer server(assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.frameUntil([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        EXPECT_EQ(answers->failed, 0);
        auto shared = run.manager->createResourceBundle("Shared");
        EXPECT_TRUE(media->isReady());
        EXPECT_TRUE(shared->isReady());
        ASSERT_EQ(media->dependencies().size(), 1u);
        EXPECT_EQ(media->dependencies()[0]->name(), "Shared");

        const auto data = media->getJSON("Lobby_data");
        ASSERT_TRUE(data);
        EXPECT_EQ(data->data()["title"].asString(), "Demo lobby");
        EXPECT_EQ(data->data()["tables"].asNumber(), 3);
        const auto background = media->getTexture("Background");
        ASSERT_TRUE(background && background->texture());
        EXPECT_EQ(background->width(), 4u);
        EXPECT_EQ(background->height(), 2u);
        const auto symbols = media->getTextureAtlas("Symbols");
        ASSERT_TRUE(symbols && symbols->textureAtlas());
        const auto bell = symbols->textureAtlas()->getTexture("bell");
        ASSERT_TRUE(bell);
        EXPECT_EQ(bell->width(), 24) << "the frame's width";
        const auto chip = shared->getTexture("Chip");
        ASSERT_TRUE(chip && chip->texture());
        EXPECT_EQ(chip->width(), 6u);

        // Written as served; the manifest follows a second after the last write.
        EXPECT_EQ(readBytes(storage / "Amf/Phone/Media.amf"), packed("Media.amf"));
        EXPECT_EQ(readBytes(storage / "Amf/Phone/Shared.amf"), packed("Shared.amf"));
        const auto listsBothClean = [&] {
            const auto local = readJsonObject(storage / "Amf/Phone/Manifest.json");
            for (const char* name : {"Media", "Shared"}) {
                const auto entry = local ? local->get(std::string("Amf/Phone/") + name + ".amf").asObject() : nullptr;
                if (!entry || entry->get("md5").asString() != digest("Manifest.json", name) ||
                    entry->get("dirty").asBool() != false) {
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(run.frameUntil(listsBothClean)) << readBytes(storage / "Amf/Phone/Manifest.json");

        const Lines lines = server.takeAssetLines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "GET /assets/Amf/Phone/Manifest.json 200");
        EXPECT_EQ(amfLines(lines),
                  (Lines{"GET /assets/Amf/Phone/Media.amf 200", "GET /assets/Amf/Phone/Shared.amf 200"}));

        run.manager->unloadResourceBundle(media);
        run.manager->unloadResourceBundle(shared);
        EXPECT_EQ(run.manager->numResources(), 0u) << run.manager->profile();
        EXPECT_TRUE(run.log.only("report").empty());
    }
    {
        SCOPED_TRACE("a second run over the same storage reads both bundles from the device");
        LocalServer server(assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.frameUntil([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        EXPECT_TRUE(run.manager->createResourceBundle("Shared")->isReady());
        EXPECT_TRUE(media->getTextureAtlas("Symbols")->textureAtlas());
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{});
    }
    {
        SCOPED_TRACE("the server's Shared changes: it alone is fetched again and rewritten");
        serve("ManifestChanged.json", "SharedChanged.amf");
        LocalServer server(assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.frameUntil([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        const auto chip = run.manager->createResourceBundle("Shared")->getTexture("Chip");
        ASSERT_TRUE(chip && chip->texture());
        EXPECT_EQ(chip->width(), 10u) << "the changed picture";
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{"GET /assets/Amf/Phone/Shared.amf 200"});
        EXPECT_EQ(readBytes(storage / "Amf/Phone/Shared.amf"), packed("SharedChanged.amf"));
        ASSERT_TRUE(run.frameUntil([&] {
            const auto local = readJsonObject(storage / "Amf/Phone/Manifest.json");
            const auto entry = local ? local->get("Amf/Phone/Shared.amf").asObject() : nullptr;
            return entry && entry->get("md5").asString() == digest("ManifestChanged.json", "Shared");
        }));
    }
    {
        SCOPED_TRACE("a copy damaged on the device fails its first attempt and comes from the server");
        writeBytes(storage / "Amf/Phone/Media.amf", "damaged");
        LocalServer server(assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.frameUntil([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        EXPECT_EQ(answers->failed, 0);
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{"GET /assets/Amf/Phone/Media.amf 200"});
        EXPECT_EQ(run.log.only("stat Load/retry ").size(), 1u);
        run.frames(30);
        EXPECT_EQ(readBytes(storage / "Amf/Phone/Media.amf"), "damaged")
            << "the served digest equals the recorded one, so nothing is written";
    }
}

TEST_F(BundleEndToEnd, a_bundle_that_keeps_failing_is_tried_three_times_and_nothing_bad_is_kept) {
    struct Case {
        const char* name;
        devserver::Fault fault;
        Lines outcome;
    };
    const char* path = "assets/Amf/Phone/Media.amf";
    // An answer that arrives whole counts as a successful retry before its content is read;
    // one cut short never arrives.
    const Lines arrivedBadly{"Load/retry", "Load/retry_success", "Load/retry", "Load/retry_success",
                             "Load/error", "Load/retry_fail",    "critical"};
    const Case cases[] = {
        {"answered 503", devserver::Fault{path, 503, 0, false, -1, false, false}, arrivedBadly},
        {"a garbled body of the announced length", devserver::Fault{path, 0, 0, false, -1, true, false}, arrivedBadly},
        {"a body cut short of its length", devserver::Fault{path, 0, 0, false, -1, false, true},
         Lines{"Load/retry", "Load/retry", "Load/error", "Load/retry_fail", "critical"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumi::testing::TempFolder fresh;
        LocalServer server(assets.path());
        GameRun run(app.path(), fresh.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        server.takeAssetLines();
        server.faults().add(c.fault);
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.frameUntil([&] { return answers->loaded + answers->failed > 0; }));
        run.frames(10);
        EXPECT_EQ(answers->failed, 1);
        EXPECT_EQ(answers->loaded, 0);
        EXPECT_FALSE(media->isReady());

        const Lines lines = amfLines(server.takeAssetLines());
        ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].find("no-cache"), std::string::npos);
        EXPECT_EQ(lines[1].find("no-cache"), std::string::npos);
        EXPECT_NE(lines[2].find("no-cache"), std::string::npos) << "the last attempt asks for a fresh copy";
        Lines outcome;
        for (const auto& line : run.log.lines) {
            if (line.rfind("stat Load/", 0) == 0) outcome.push_back(line.substr(5, line.find(' ', 10) - 5));
            if (line == "critical") outcome.push_back(line);
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_FALSE(fs::exists(fresh / "Amf/Phone/Media.amf")) << "nothing of a bad body is kept";
    }
}

TEST_F(BundleEndToEnd, a_port_that_refuses_ends_in_the_bundles_failure_without_hanging) {
    const int port = closedPort();
    ASSERT_GT(port, 0);
    GameRun run(app.path(), storage.path(), "http://127.0.0.1:" + std::to_string(port) + "/assets/");
    auto media = run.manager->createResourceBundle("Media");
    const auto answers = run.load(media);
    ASSERT_TRUE(run.frameUntil([&] { return answers->loaded + answers->failed > 0; }));
    EXPECT_EQ(answers->failed, 1);
    EXPECT_EQ(run.log.only("critical").size(), 1u);
    EXPECT_EQ(run.log.only("stat Load/error").size(), 1u);
}

}  // namespace
