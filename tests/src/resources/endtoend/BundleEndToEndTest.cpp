// Bundles loaded from the local game server into a real storage folder: a real resource
// manager and bundle cache over curl, the disk and the image decoder, the frames run by hand
// with a short sleep between them. Requests go to 127.0.0.1 only; every wait is bounded.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/service/IResourceManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/image/ImageDecoder.h"
#include "platform/json/JsonReader.h"
#include "platform/texture/GraphicsContext.h"
#include "platform/texture/Texture.h"
#include "platform/texture/TextureAtlas.h"
#include "platform/value/Object.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceManager.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/resources/resourceTypes/TextureResource.h"
#include "src/resources/support/TextureFixtures.h"
#include "support/FileBytes.h"
#include "support/FrameLoop.h"
#include "support/LoopbackGameServer.h"
#include "support/PhoneBundleProfile.h"
#include "support/ResourceWiring.h"
#include "support/TempFolder.h"

using namespace lumi;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using lumi::testing::readBytes;
using lumi::testing::writeBytes;

namespace {

// Callers test the returned reference for null before reading from it, because they poll a device
// manifest that may not hold the expected object yet.
Ref<Object> readJsonObject(const fs::path& path) { return json::parse(readBytes(path)).value.asObject(); }

// Gives the raw bytes of a packed file. The same call supplies what the server is given to serve
// and what the device copy must equal afterwards, so the comparisons are byte for byte.
std::string packed(const std::string& name) { return readBytes(fs::path(LUMI_E2E_PACKED) / name); }

// The served digest of a bundle in one of the packed asset manifests.
std::string digest(const char* manifest, const char* bundle) {
    const auto object = readJsonObject(fs::path(LUMI_E2E_PACKED) / manifest);
    const auto text = object ? object->get(bundle).asString() : std::nullopt;
    // A manifest or entry that is absent gives an empty string, so callers compare without a null
    // check. An md5 field that is itself absent is an empty optional, which does not equal even
    // the empty string.
    return text ? std::string(*text) : std::string();
}

// A loopback port that nothing listens on: bound, then closed again.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Value initialisation leaves sin_port at 0, which asks bind to choose a free port. The chosen
    // number is not written back by bind, hence the getsockname call afterwards.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // Stays -1 when bind or getsockname fails, and the calling test asserts a number above 0
    // before it builds a url from it.
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        // The socket address holds the port in network byte order, so it has to be converted
        // before it can be printed into a url.
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// One run of the game's loading: a new manager and bundle cache over the application and
// storage folders, fetching from the asset server at `assetBase`, on a frame clock, decoder and
// graphics context of its own.
struct GameRun {
    // The callbacks set up here and in the loop member capture this, and two members are
    // references into resources, so a run has to stay where it was constructed and must not be
    // copied or moved.
    GameRun(const fs::path& app, const fs::path& storage, const std::string& assetBase)
        : resources(assetBase, app, storage, mainClock, std::make_shared<ImageDecoder>(), std::make_shared<GraphicsContext>()) {
        resources.graphics->created("test driver");
        // Written to the same list as the statistics, so a test can check where the critical error
        // falls among the retry and error lines, not just that it happened.
        resources.registry->handleCriticalNetworkError = [this] { resources.log.lines.push_back("critical"); };
    }

    // Loads a bundle; the number of loaded and of failed answers.
    struct Answers {
        // Counters rather than flags, so an answer given twice shows up as 2 in an EXPECT_EQ
        // against 1.
        int loaded = 0;
        int failed = 0;
    };
    // Only starts the load; the caller runs the loop until one of the counts rises. Both callbacks
    // hold the counters by shared pointer, so an answer that comes after the caller has dropped
    // its own pointer still writes to live memory.
    std::shared_ptr<Answers> load(const std::shared_ptr<ResourceBundle>& bundle) {
        auto answers = std::make_shared<Answers>();
        resources.manager->loadResourceBundle(
            bundle, [answers] { ++answers->loaded; }, {}, [answers] { ++answers->failed; });
        return answers;
    }
    // Starts the step that hands the cache its manifests and runs frames until it completes. False
    // means the bounded wait ran out first, so tests assert on the result before they rely on the
    // cache.
    bool loadCacheManifests() {
        const auto step = resources.startCacheManifests();
        return loop.until([&] { return step->isComplete(); });
    }

    // Declared before resources because members are initialised in declaration order and the
    // constructor passes this clock to resources. Moving it below would hand over a pointer that
    // is not constructed yet.
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    lumi::testing::ResourceWiring resources;
    // One frame: network results first, then decoded images, then timers, and the clock last. Work
    // that arrives in a frame is therefore handled at the time the frame began with.
    lumi::testing::FrameLoop loop{[this] {
        resources.pollNetwork();
        resources.images->poll();
        resources.timers->poll();
        // The step is fixed whatever the real sleep was, so frame counts translate directly into
        // clock time: 20 frames advance it by 1.0, 30 by 1.5 and 40 by 2.0.
        mainClock->advanceTime(0.05);
    }};
    // Shorthands into resources, which must stay declared above them so that it exists when they
    // are bound.
    const std::shared_ptr<ResourceManager>& manager = resources.manager;
    lumi::testing::ResourceLog& log = resources.log;
};

// The phone profile in bundle mode, the folders of the device and the asset server's folder:
// the local game server's own assets with the demo bundles and their manifest beside them.
class BundleEndToEnd : public ::testing::Test {
protected:
    // The packed files are written after the copies. fs::copy without an overwrite option throws
    // on a file that already exists, so calling serve first could make the copy fail.
    void SetUp() override {
        fs::copy(fs::path(LUMI_E2E_CONTENT) / "app", app.path(), fs::copy_options::recursive);
        fs::copy(LUMI_DEVSERVER_ASSETS, assets.path(), fs::copy_options::recursive);
        serve("Manifest.json", "Shared.amf");
    }
    // The asset server's manifest and its Shared bundle, from the packed files of those names.
    void serve(const char* manifest, const char* shared) {
        writeBytes(assets / "Amf/Phone/Manifest.json", packed(manifest));
        writeBytes(assets / "Amf/Phone/Media.amf", packed("Media.amf"));
        // Whichever pack is chosen, it is served under the name Shared.amf. The url stays the same
        // when the content changes, and the digest in the manifest is what tells the two apart.
        writeBytes(assets / "Amf/Phone/Shared.amf", packed(shared));
    }
    // Keeps the bundle requests in the order they were made and drops the rest, such as those for
    // manifests. Comparing the result with an empty list therefore says nothing about manifest
    // requests.
    static Lines amfLines(const Lines& lines) {
        Lines out;
        for (const auto& line : lines)
            if (line.find(".amf") != std::string::npos) out.push_back(line);
        return out;
    }

    lumi::testing::PhoneBundleProfile profile;
    lumi::testing::TextureSettings textures{1};
    lumi::testing::TempFolder app;
    // Outlives each GameRun of a test, so what one run writes is what the next one finds, as on a
    // device between two starts. The test framework builds a new fixture for each test, so nothing
    // carries over from one test to another.
    lumi::testing::TempFolder storage;
    lumi::testing::TempFolder assets;
};

// The four scopes share one storage folder and depend on their order: each starts from the files
// and the manifest that the one before it left behind.
TEST_F(BundleEndToEnd, bundles_come_from_the_server_once_then_from_the_device_and_a_changed_one_again) {
    {
        SCOPED_TRACE("a first run fetches the manifest and each bundle once and keeps them");
        // Each scope has a server of its own, so its list of requests starts empty. It is declared
        // before the run, which makes it the later of the two to be destroyed.
        lumi::testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        // Waits for either kind of answer, so a failed load ends the wait at once and is reported
        // by the counts below instead of by a timeout.
        ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        EXPECT_EQ(answers->failed, 0);
        // The test never loads Shared itself. Media depends on it, so loading Media has to have
        // brought it in, and asking the manager for it by name gives a bundle that is ready.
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
        // True once the device's manifest records both bundles with the digests the server listed
        // and neither is marked dirty. It reads the file anew on each call, because the manifest
        // is written later than the bundles.
        const auto listsBothClean = [&] {
            const auto local = readJsonObject(storage / "Amf/Phone/Manifest.json");
            for (const char* name : {"Media", "Shared"}) {
                // The device's manifest keys its entries by full path, such as
                // Amf/Phone/Media.amf, while the packed one looked up by digest uses the bare name
                // Media.
                const auto entry = local ? local->get(std::string("Amf/Phone/") + name + ".amf").asObject() : nullptr;
                if (!entry || entry->get("md5").asString() != digest("Manifest.json", name) ||
                    entry->get("dirty").asBool() != false) {
                    return false;
                }
            }
            return true;
        };
        EXPECT_TRUE(run.loop.until(listsBothClean)) << readBytes(storage / "Amf/Phone/Manifest.json");

        const Lines lines = server.takeAssetLines();
        ASSERT_FALSE(lines.empty());
        // The manifest has to be the first request, since its digests decide whether a bundle is
        // read from the device or fetched.
        EXPECT_EQ(lines[0], "GET /assets/Amf/Phone/Manifest.json 200");
        EXPECT_EQ(amfLines(lines),
                  (Lines{"GET /assets/Amf/Phone/Media.amf 200", "GET /assets/Amf/Phone/Shared.amf 200"}));

        run.manager->unloadResourceBundle(media);
        run.manager->unloadResourceBundle(shared);
        // With both bundles unloaded the manager must hold nothing. A count above 0 means
        // something still keeps a resource, and the profile printed with the failure helps to find
        // it.
        EXPECT_EQ(run.manager->numResources(), 0u) << run.manager->profile();
        EXPECT_TRUE(run.log.only("report").empty());
    }
    {
        SCOPED_TRACE("a second run over the same storage reads both bundles from the device");
        lumi::testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        EXPECT_TRUE(run.manager->createResourceBundle("Shared")->isReady());
        EXPECT_TRUE(media->getTextureAtlas("Symbols")->textureAtlas());
        // No bundle was requested, so both came from storage. Shared is included here although
        // only Media was loaded explicitly.
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{});
    }
    {
        SCOPED_TRACE("the server's Shared changes: it alone is fetched again and rewritten");
        // Has to come before the run loads its manifests, which is when the new digest is seen.
        // Media is written again from the same pack, so its bytes do not change.
        serve("ManifestChanged.json", "SharedChanged.amf");
        lumi::testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        const auto chip = run.manager->createResourceBundle("Shared")->getTexture("Chip");
        ASSERT_TRUE(chip && chip->texture());
        // The two Shared packs differ in the width of this picture, 6 in the first and 10 in the
        // changed one, so the width shows which bytes were used.
        EXPECT_EQ(chip->width(), 10u) << "the changed picture";
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{"GET /assets/Amf/Phone/Shared.amf 200"});
        EXPECT_EQ(readBytes(storage / "Amf/Phone/Shared.amf"), packed("SharedChanged.amf"));
        // The next scope expects a request for Media alone. The new digest of Shared therefore has
        // to be in the device's manifest before this run ends, or Shared would not match there
        // either.
        ASSERT_TRUE(run.loop.until([&] {
            const auto local = readJsonObject(storage / "Amf/Phone/Manifest.json");
            const auto entry = local ? local->get("Amf/Phone/Shared.amf").asObject() : nullptr;
            return entry && entry->get("md5").asString() == digest("ManifestChanged.json", "Shared");
        }));
    }
    {
        SCOPED_TRACE("a copy damaged on the device fails its first attempt and comes from the server");
        // Only the file is spoiled; the device's manifest still records the served digest. The
        // cache therefore picks the device copy, and the damage shows only when the bundle is
        // read.
        writeBytes(storage / "Amf/Phone/Media.amf", "damaged");
        lumi::testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        EXPECT_EQ(answers->failed, 0);
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{"GET /assets/Amf/Phone/Media.amf 200"});
        // The space at the end of the filter keeps retry_success lines out of the count.
        EXPECT_EQ(run.log.only("stat Load/retry ").size(), 1u);
        // Moves the clock by 1.5, beyond the second after which pending writes are followed by the
        // manifest, so an unwanted rewrite would have had time to happen.
        run.loop.frames(30);
        EXPECT_EQ(readBytes(storage / "Amf/Phone/Media.amf"), "damaged")
            << "the served digest equals the recorded one, so nothing is written";
    }
}

// A screen's bundle is requested before the start-up step has handed the cache its manifests,
// as the loading screen's is, so it downloads from the profile's folder; the uploaded manifest
// of the static-data version lists it, with other bytes in the uploaded folder. The profile's
// bytes must not become the device's copy of the uploaded bundle.
TEST_F(BundleEndToEnd, a_download_under_way_when_the_uploaded_manifest_arrives_is_not_kept_as_the_uploaded_bundle) {
    // The changed pack plays the uploaded bundle, so its picture is 10 wide where the profile's
    // own is 6.
    const std::string uploadedDigest = digest("ManifestChanged.json", "Shared");
    writeBytes(assets / "Amf/Uploaded/Phone/Manifest.json", "{\"Shared\": \"" + uploadedDigest + "\"}");
    // The bundle lies in the version folder 1, while the manifest that lists it lies outside that
    // folder.
    writeBytes(assets / "Amf/Uploaded/1/Phone/Shared.amf", packed("SharedChanged.amf"));
    const fs::path uploadedCopy = storage / "Amf/Uploaded/1/Phone/Shared.amf";
    // Uploaded bundles are recorded in the same device manifest as the profile's own, under their
    // uploaded path. The result is null until such an entry exists.
    const auto uploadedEntry = [&]() -> Ref<Object> {
        const auto local = readJsonObject(storage / "Amf/Phone/Manifest.json");
        return local ? local->get("Amf/Uploaded/1/Phone/Shared.amf").asObject() : nullptr;
    };
    {
        SCOPED_TRACE("the first run: the profile's download ends after the update");
        lumi::testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
        // Holds back the answer for the profile's Shared so that the manifests arrive while the
        // download is still under way.
        server.faults().add(devserver::Fault{"assets/Amf/Phone/Shared.amf", 0, 1500, false, 1, false, false});
        GameRun run(app.path(), storage.path(), server.assetBase());
        // The load is started before the manifests on purpose, the reverse of the order in the
        // other tests; the situation under test exists only this way round.
        auto shared = run.manager->createResourceBundle("Shared");
        const auto answers = run.load(shared);
        ASSERT_TRUE(run.loadCacheManifests());
        // Guards the set-up: had the download already ended, the rest of the scope could pass
        // without testing the overlap.
        ASSERT_EQ(answers->loaded + answers->failed, 0) << "the download was meant to end after the update";
        ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        EXPECT_EQ(shared->getTexture("Chip")->width(), 6u) << "this run shows the bytes it fetched";
        run.loop.frames(40);
        EXPECT_FALSE(fs::exists(uploadedCopy));
        const auto entry = uploadedEntry();
        ASSERT_TRUE(entry);
        // The uploaded bundle is known but marked dirty, since no copy of it was stored. The next
        // run fetches it instead of looking for a file that is not there.
        EXPECT_EQ(entry->get("dirty").asBool(), true);
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{"GET /assets/Amf/Phone/Shared.amf 200"});
        run.manager->unloadResourceBundle(shared);
    }
    {
        SCOPED_TRACE("the next run fetches the uploaded bundle and keeps it");
        lumi::testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
        GameRun run(app.path(), storage.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        auto shared = run.manager->createResourceBundle("Shared");
        const auto answers = run.load(shared);
        ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
        EXPECT_EQ(answers->loaded, 1);
        const auto chip = shared->getTexture("Chip");
        ASSERT_TRUE(chip && chip->texture());
        EXPECT_EQ(chip->width(), 10u) << "the uploaded picture";
        // A single request, and to the uploaded folder: once the manifests are in place before the
        // load, the profile's folder is not asked at all.
        EXPECT_EQ(amfLines(server.takeAssetLines()), Lines{"GET /assets/Amf/Uploaded/1/Phone/Shared.amf 200"});
        EXPECT_EQ(readBytes(uploadedCopy), packed("SharedChanged.amf"));
        EXPECT_TRUE(run.loop.until([&] {
            const auto entry = uploadedEntry();
            return entry && entry->get("md5").asString() == uploadedDigest && entry->get("dirty").asBool() == false;
        }));
        run.manager->unloadResourceBundle(shared);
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
        // New storage for each case, so neither a bundle nor a manifest left by an earlier case
        // can influence the requests counted here.
        lumi::testing::TempFolder fresh;
        lumi::testing::LoopbackGameServer server(LUMI_DEVSERVER_CONTENT, assets.path());
        GameRun run(app.path(), fresh.path(), server.assetBase());
        ASSERT_TRUE(run.loadCacheManifests());
        server.takeAssetLines();
        // Added once the manifests are loaded, and it names the path of Media only. In all three
        // cases it has to affect each of the three attempts, or a later one would succeed.
        server.faults().add(c.fault);
        auto media = run.manager->createResourceBundle("Media");
        const auto answers = run.load(media);
        ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
        // Extra frames after the answer, so that a fourth request or a second answer would still
        // be caught by the counts below.
        run.loop.frames(10);
        EXPECT_EQ(answers->failed, 1);
        EXPECT_EQ(answers->loaded, 0);
        EXPECT_FALSE(media->isReady());

        const Lines lines = amfLines(server.takeAssetLines());
        // Stops here on any other count, because the lines are indexed up to 2 just below.
        ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[0].find("no-cache"), std::string::npos);
        EXPECT_EQ(lines[1].find("no-cache"), std::string::npos);
        EXPECT_NE(lines[2].find("no-cache"), std::string::npos) << "the last attempt asks for a fresh copy";
        Lines outcome;
        for (const auto& line : run.log.lines) {
            // Cuts out the statistic's name without its label. In "stat Load/retry x" the name
            // starts at 5, the search from 10 skips the prefix and finds the space at 15, and 15 -
            // 5 = 10 characters give "Load/retry".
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
    // No server is started and no manifests are loaded, so the bundle's own requests are the ones
    // that get refused.
    GameRun run(app.path(), storage.path(), "http://127.0.0.1:" + std::to_string(port) + "/assets/");
    auto media = run.manager->createResourceBundle("Media");
    const auto answers = run.load(media);
    ASSERT_TRUE(run.loop.until([&] { return answers->loaded + answers->failed > 0; }));
    EXPECT_EQ(answers->failed, 1);
    EXPECT_EQ(run.log.only("critical").size(), 1u);
    // One final error and one critical call for the whole load: refused attempts before the last
    // one are not reported as errors.
    EXPECT_EQ(run.log.only("stat Load/error").size(), 1u);
}

}  // namespace
