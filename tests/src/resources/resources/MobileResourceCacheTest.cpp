/*
 * Drives MobileResourceCache through whole start-ups against two temporary folders, one holding
 * the embedded manifest and the other the local manifest and the downloaded bundles. The fixture
 * owns both folders, a frame clock moved by hand and the scheduler fed by it, so work that waits
 * for a frame or a delay runs when a test advances the clock. A typical test puts manifests on the
 * disk, builds a cache, loads a remote manifest, lets one frame pass, hands over downloads with
 * cacheResource and then compares entries, files and write counts. A second cache built over the
 * same folders plays the next start of the application.
 */
#include "resources/resources/MobileResourceCache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/schedule/ProcessManager.h"
#include "platform/clock/FrameClock.h"
#include "platform/error/Error.h"
#include "platform/files/DiskFolder.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/time/FakeClock.h"
#include "platform/value/ByteArray.h"
#include "support/TempFolder.h"

namespace lumi {
namespace {

using Bytes = std::vector<uint8_t>;

// The storage folder on the disk, counting writes by name and refusing the names it is told to.
class StorageFolder : public IWritableFolder {
public:
    explicit StorageFolder(std::filesystem::path root) : disk_(std::move(root)) {}

    FileResult<std::vector<uint8_t>> readBytes(std::string_view name) const override { return disk_.readBytes(name); }
    FileResult<std::string> readText(std::string_view name) const override { return disk_.readText(name); }
    FileResult<bool> exists(std::string_view name) const override { return disk_.exists(name); }
    // The refusal comes before the count, so a refused name leaves both the disk and its count as
    // they were. Names are compared exactly as the cache passes them, relative to the storage
    // root.
    FileResult<> write(std::string_view name, const std::vector<uint8_t>& bytes) override {
        if (refused.count(std::string(name))) return FileError{FileError::Kind::Io, "disk full"};
        ++writes[std::string(name)];
        return disk_.write(name, bytes);
    }
    // Goes through write so that text is counted and refused like bytes, whichever of the two
    // calls the cache uses for a file.
    FileResult<> writeText(std::string_view name, std::string_view text) override {
        return write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }
    FileResult<bool> remove(std::string_view name) override { return disk_.remove(name); }
    FileResult<> makeParents(std::string_view name) override { return disk_.makeParents(name); }

    // Reading a count with [] adds a zero entry for a name not written yet, so a test that checks
    // the size of the map must not index other names before that.
    std::map<std::string, int> writes;
    // Affects writes alone: reads, exists and remove still reach the disk for a refused name, so a
    // test can look at the older content.
    std::set<std::string> refused;

private:
    DiskFolder disk_;
};

// The same relative path is used in both folders. Its "Phone" part has to match the profile name
// that makeCache gives the cache, or the cache would look for its manifests elsewhere.
constexpr const char* kManifest = "Amf/Phone/Manifest.json";

// Uses EXPECT rather than ASSERT because the function returns a value, and ASSERT needs a void
// one. A typo in a test's JSON is therefore reported with its text while the test runs on.
Value json(std::string_view text) {
    const json::ParseResult parsed = json::parse(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.value;
}

Value bytesValue(std::string_view text) { return Value(ByteArray::fromText(text)); }

// GoogleTest builds a new fixture for each test, so folders, counters and write counts start
// afresh there. Within one test they carry over from cache to cache, which is what lets a second
// cache read what the first one left.
class MobileResourceCacheTest : public ::testing::Test {
protected:
    // The environment holds plain pointers to the fixture's folders, so a cache must not outlive
    // the fixture. All caches of a test share the scheduler and the storage folder.
    std::unique_ptr<MobileResourceCache> makeCache() {
        MobileResourceCache::Environment env;
        env.scheduler = scheduler;
        env.applicationFolder = &appFolder;
        env.storageFolder = &storage;
        env.profileName = [] { return std::string("Phone"); };
        return std::make_unique<MobileResourceCache>(std::move(env));
    }
    // Writes past StorageFolder, so files prepared by a test are neither counted nor refused. The
    // parent folders are made first because an ofstream does not create them; an existing file is
    // replaced.
    void writeFile(const std::filesystem::path& root, const std::string& name, std::string_view content) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << content;
    }
    // An embedded manifest maps bare bundle names to digests, like the asset server's: {"Lobby":
    // "d1"}.
    void embed(std::string_view manifest) { writeFile(appDir.path(), kManifest, manifest); }
    // A stored manifest is keyed by relative url and holds a whole entry for each, with md5,
    // embedded and dirty, unlike the name-to-digest form that embed takes.
    void store(std::string_view manifest) { writeFile(storageDir.path(), kManifest, manifest); }
    // The local manifest as the storage folder holds it; undefined when it is absent.
    Value storedManifest() const {
        const auto text = storage.readText(kManifest);
        return text.ok() ? json::parse(text.value()).value : Value();
    }
    // An absent file gives nullopt and an empty one gives "", so tests can tell "not written" from
    // "written with no bytes".
    std::optional<std::string> storedFile(const std::string& name) const {
        const auto bytes = storage.readBytes(name);
        if (!bytes.ok()) return std::nullopt;
        return std::string(bytes.value().begin(), bytes.value().end());
    }
    // Moves the frame clock alone; the wall clock stands still in these tests. One call is one
    // step however long it is, so frame(2) takes the clock past a delay of a second in a single
    // jump.
    void frame(double seconds = 1.0 / 60) { mainClock->advanceTime(seconds); }
    // Loads the remote manifest and lets the answer arrive.
    void loadNow(MobileResourceCache& cache, std::string_view remote) {
        // The counters add up over every load in a test made through this helper, whichever cache
        // it is for, so the expected values further down are running totals.
        cache.load(json(remote), [this] { ++successes; }, [this] { ++failures; });
        frame();
    }
    // Reads the entry in memory, which can be ahead of storedManifest while a save is still
    // waiting. The comparison is by exact text, so the expected strings depend on the field order
    // md5, embedded, dirty.
    static std::string entryJson(const MobileResourceCache& cache, const std::string& url) {
        const Value* entry = cache.localManifest().entries()->find(url);
        return entry ? json::write(*entry) : "none";
    }

    // Both temporary folders are declared ahead of the folder objects below, which take their
    // paths while being initialised; members are built in declaration order, so moving these down
    // would read an unbuilt object.
    testing::TempFolder appDir;
    testing::TempFolder storageDir;
    DiskFolder appFolder{appDir.path()};
    StorageFolder storage{storageDir.path()};
    FakeClock wallClock{1'700'000'000'000};
    std::shared_ptr<FrameClock> mainClock = std::make_shared<FrameClock>();
    // Built from both clocks and therefore declared after them. Advancing mainClock is what makes
    // it run the work of the caches.
    std::shared_ptr<ProcessManager> scheduler = std::make_shared<ProcessManager>(mainClock, wallClock);
    int successes = 0;
    int failures = 0;
};

TEST_F(MobileResourceCacheTest, the_first_start_copies_the_embedded_manifest_and_serves_from_the_application_folder) {
    embed(R"({"Lobby": "d1"})");
    auto cache = makeCache();
    // Calls load directly instead of loadNow so that the moment before the frame can be checked:
    // no callback has run and no local manifest has been written.
    cache->load(json(R"({"Lobby": "d1"})"), [this] { ++successes; }, [this] { ++failures; });
    EXPECT_EQ(successes, 0) << "the answer comes on the next frame";
    EXPECT_TRUE(storedManifest().isUndefined());

    frame();
    EXPECT_EQ(json::write(storedManifest()), R"({"Amf/Phone/Lobby.amf":{"md5":"d1","embedded":true,"dirty":false}})");
    EXPECT_TRUE(cache->hasResource("Amf/Phone/Lobby.amf"));
    EXPECT_EQ(cache->decorateUrl("Amf/Phone/Lobby.amf"), "embedded:/Amf/Phone/Lobby.amf");
    EXPECT_EQ(MobileResourceCache::EMBEDDED, "embedded:/");
    EXPECT_EQ(MobileResourceCache::STORAGE, "storage:/");
    // 120 frames at the default step are two seconds, enough to show that the success callback is
    // not repeated.
    for (int i = 0; i < 120; ++i) frame();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(MobileResourceCacheTest, a_bundle_never_seen_is_kept_in_storage_after_its_download) {
    embed(R"({"Lobby": "d1"})");
    auto cache = makeCache();
    // Lobby has the same digest in both manifests, while Slots is missing from the embedded one.
    // Slots gets an entry with "?" for its digest and dirty set, and is not served until a
    // download replaces it.
    loadNow(*cache, R"({"Lobby": "d1", "Slots": "s9"})");
    EXPECT_EQ(entryJson(*cache, "Amf/Phone/Slots.amf"), R"({"md5":"?","embedded":false,"dirty":true})");
    EXPECT_FALSE(cache->hasResource("Amf/Phone/Slots.amf"));

    // The host, the version part of the path and the query are dropped before the url is matched,
    // which leaves the entry's key, Amf/Phone/Slots.amf.
    cache->cacheResource("https://assets.example/1.12/Amf/Phone/Slots.amf?v=1", bytesValue("AMF bytes"));
    EXPECT_EQ(storedFile("Amf/Phone/Slots.amf"), "AMF bytes");
    // The digest recorded is the one the remote manifest lists, "s9"; it is not worked out from
    // the bytes.
    EXPECT_EQ(entryJson(*cache, "Amf/Phone/Slots.amf"), R"({"md5":"s9","embedded":false,"dirty":false})");
    EXPECT_TRUE(cache->hasResource("Amf/Phone/Slots.amf"));
    EXPECT_EQ(cache->decorateUrl("Amf/Phone/Slots.amf"), "storage:/Amf/Phone/Slots.amf");

    // The download changed the manifest in memory at once, but the file follows a second later, so
    // the clock has to move before the stored copy shows the new entry.
    frame(1.0);
    EXPECT_EQ(json::write(storedManifest()["Amf/Phone/Slots.amf"]), R"({"md5":"s9","embedded":false,"dirty":false})");
}

// Each row: the local entry under Amf/Phone/Lobby.amf before (in a stored manifest) and the
// asset server's digest; then the entry after the refresh, where it is served from, and
// whether a download is written.
TEST_F(MobileResourceCacheTest, the_decision_for_one_bundle_holds_row_by_row) {
    // In the labels L is the local digest and D the asset server's. The row "L = D, dirty"
    // separates the two conditions: dirty keeps the bundle from being served, yet equal digests
    // mean that the download is not written and the entry stays dirty.
    struct Row {
        const char* what;
        const char* before;  // the stored manifest
        const char* remote;
        const char* after;   // the entry after the refresh
        const char* served;  // the decorated url, or "" when not served
        bool written;
        const char* afterDownload;
    } rows[] = {
        {"none, none", "{}", "{}", "none", "", false, "none"},
        {"none, D", "{}", R"({"Lobby": "D"})", R"({"md5":"?","embedded":false,"dirty":true})", "", true,
         R"({"md5":"D","embedded":false,"dirty":false})"},
        {"L, none", R"({"Amf/Phone/Lobby.amf": {"md5": "L", "embedded": false, "dirty": false}})", "{}", "none", "",
         false, "none"},
        {"L = D, clean, stored",
         R"({"Amf/Phone/Lobby.amf": {"md5": "D", "embedded": false, "dirty": false}})", R"({"Lobby": "D"})",
         R"({"md5":"D","embedded":false,"dirty":false})", "storage:/Amf/Phone/Lobby.amf", false,
         R"({"md5":"D","embedded":false,"dirty":false})"},
        {"L = D, clean, embedded",
         R"({"Amf/Phone/Lobby.amf": {"md5": "D", "embedded": true, "dirty": false}})", R"({"Lobby": "D"})",
         R"({"md5":"D","embedded":true,"dirty":false})", "embedded:/Amf/Phone/Lobby.amf", false,
         R"({"md5":"D","embedded":true,"dirty":false})"},
        {"L = D, dirty", R"({"Amf/Phone/Lobby.amf": {"md5": "D", "embedded": false, "dirty": true}})",
         R"({"Lobby": "D"})", R"({"md5":"D","embedded":false,"dirty":true})", "", false,
         R"({"md5":"D","embedded":false,"dirty":true})"},
        {"L != D, embedded", R"({"Amf/Phone/Lobby.amf": {"md5": "L", "embedded": true, "dirty": false}})",
         R"({"Lobby": "D"})", R"({"md5":"L","embedded":true,"dirty":true})", "", true,
         R"({"md5":"D","embedded":false,"dirty":false})"},
    };
    for (const auto& row : rows) {
        // Clears the bundle and the manifest of the row before, so that a file found after the
        // download can only come from this row. No embedded manifest is needed, as the stored one
        // is enough to start from.
        std::filesystem::remove_all(storageDir.path() / "Amf");
        store(row.before);
        auto cache = makeCache();
        loadNow(*cache, row.remote);
        EXPECT_EQ(entryJson(*cache, "Amf/Phone/Lobby.amf"), row.after) << row.what;
        // entryJson says "none" for a missing entry, whereas the JSON writer gives "null" for a
        // missing member, hence the translation. Wrapping "none" in a std::string makes the
        // comparison go by content instead of by pointer.
        EXPECT_EQ(json::write(storedManifest()["Amf/Phone/Lobby.amf"]), row.after == std::string("none") ? "null" : row.after)
            << row.what << ": the refresh writes the manifest at once";
        EXPECT_EQ(cache->hasResource("Amf/Phone/Lobby.amf"), *row.served != '\0') << row.what;
        if (*row.served) {
            EXPECT_EQ(cache->decorateUrl("Amf/Phone/Lobby.amf"), row.served) << row.what;
        }

        // Runs for each row, also for those where nothing may be written, so the last column
        // checks that such a download leaves the entry as the refresh made it.
        cache->cacheResource("Amf/Phone/Lobby.amf", bytesValue("new"));
        EXPECT_EQ(storedFile("Amf/Phone/Lobby.amf").has_value(), row.written) << row.what;
        EXPECT_EQ(entryJson(*cache, "Amf/Phone/Lobby.amf"), row.afterDownload) << row.what;
    }
}

TEST_F(MobileResourceCacheTest, a_name_that_leaves_the_asset_servers_manifest_loses_its_entry_and_keeps_its_file) {
    store(R"({"Amf/Phone/Old.amf": {"md5": "o", "embedded": false, "dirty": false}})");
    writeFile(storageDir.path(), "Amf/Phone/Old.amf", "old bytes");
    auto cache = makeCache();
    // Old is in the local manifest but not in the remote one, so the refresh drops its entry in
    // memory and on the disk. The bundle's bytes are left alone.
    loadNow(*cache, R"({"Lobby": "d1"})");
    EXPECT_EQ(entryJson(*cache, "Amf/Phone/Old.amf"), "none");
    EXPECT_FALSE(storedManifest().asObject()->has("Amf/Phone/Old.amf"));
    EXPECT_EQ(storedFile("Amf/Phone/Old.amf"), "old bytes");
}

TEST_F(MobileResourceCacheTest, uploaded_bundles_load_from_the_uploaded_folder_with_their_own_digests) {
    auto cache = makeCache();
    // The inner catch checks the message and throws again, so EXPECT_THROW can check the type as
    // well. The cache has had no load yet, which is what makes update throw.
    EXPECT_THROW(
        {
            try {
                cache->update(json(R"({"Lobby": "u7"})"), {}, {});
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "This cannot be called until cache is initialized.");
                throw;
            }
        },
        Error);

    // The manifest is put in place after the cache was built and is still found, because the cache
    // does not need it before load.
    embed(R"({"Lobby": "d1"})");
    loadNow(*cache, R"({"Lobby": "d1"})");
    // The version becomes a folder in the uploaded url, Amf/Uploaded/7/Phone/, so it is set before
    // the update that moves names there.
    cache->setStaticDataVersion("7");
    cache->update(json(R"({"Lobby": "u7"})"), [this] { ++successes; }, [this] { ++failures; });
    // The new url holds as soon as update returns, while its success callback waits for the next
    // frame; the one success counted so far belongs to the load.
    EXPECT_EQ(cache->getAmfUrl("Lobby"), "Amf/Uploaded/7/Phone/Lobby.amf");
    EXPECT_EQ(successes, 1);
    frame();
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(failures, 0);
    // The uploaded url is a new key, so it starts with "?" and dirty. The digest "d1" known under
    // the profile's url is not carried over, as it describes another copy.
    EXPECT_EQ(entryJson(*cache, "Amf/Uploaded/7/Phone/Lobby.amf"), R"({"md5":"?","embedded":false,"dirty":true})");
    EXPECT_EQ(entryJson(*cache, "Amf/Phone/Lobby.amf"), R"({"md5":"d1","embedded":true,"dirty":false})")
        << "an entry under a url no longer produced is left as it is";

    cache->cacheResource("https://assets.example/Amf/Uploaded/7/Phone/Lobby.amf", bytesValue("uploaded"));
    EXPECT_EQ(storedFile("Amf/Uploaded/7/Phone/Lobby.amf"), "uploaded");
    EXPECT_EQ(entryJson(*cache, "Amf/Uploaded/7/Phone/Lobby.amf"), R"({"md5":"u7","embedded":false,"dirty":false})");

    // A later load replaces the asset server's digests only: the name keeps its uploaded url
    // and is still compared with the uploaded digest, so the uploaded copy stays current.
    loadNow(*cache, R"({"Lobby": "d1"})");
    EXPECT_EQ(cache->getAmfUrl("Lobby"), "Amf/Uploaded/7/Phone/Lobby.amf");
    EXPECT_EQ(entryJson(*cache, "Amf/Uploaded/7/Phone/Lobby.amf"), R"({"md5":"u7","embedded":false,"dirty":false})");
    EXPECT_EQ(entryJson(*cache, "Amf/Phone/Lobby.amf"), R"({"md5":"d1","embedded":true,"dirty":false})");
    EXPECT_EQ(successes, 3);
}

// The loading screen's bundle "Login" is requested before the start-up step hands the cache its
// manifests, so it downloads from the profile's folder, while the uploaded manifest of the
// static-data version lists it. Each row is a run of steps; then the entries of the run, and of
// a second start that takes the same manifests and reads them back.
TEST_F(MobileResourceCacheTest, a_download_is_kept_only_under_the_folder_it_came_from_whichever_order_update_comes_in) {
    const std::string profileUrl = "Amf/Phone/Login.amf";
    const std::string uploaded7 = "Amf/Uploaded/7/Phone/Login.amf";
    const std::string uploaded8 = "Amf/Uploaded/8/Phone/Login.amf";
    const std::string asset = "http://cdn.vantrelgames.com/";
    // The entry of a bundle that is listed but has no kept copy under that url; the rows below use
    // it wherever a download was not taken.
    const char* dirtyNew = R"({"md5":"?","embedded":false,"dirty":true})";
    struct Row {
        const char* what;
        std::vector<std::string> steps;  // "update <version>", "download <url>" (the bytes are the url)
        std::map<std::string, std::string> entries;  // after the run, by url ("none": no entry)
        std::map<std::string, std::string> files;    // in storage, by url ("none": no file)
        const char* servedAtSecondStart;             // the url Login loads from at once, or ""
    };
    // Each download's bytes are its own url, so the content of a file tells which request filled
    // it. With "update 7", "update 8" and then a download from version 7's folder, Login already
    // belongs to version 8's url: neither folder gets a file and both entries stay dirty.
    const Row rows[] = {
        {"the profile's download ends before the update",
         {"download " + asset + profileUrl, "update 7"},
         {{profileUrl, R"({"md5":"p1","embedded":false,"dirty":false})"}, {uploaded7, dirtyNew}},
         {{profileUrl, asset + profileUrl}, {uploaded7, "none"}},
         ""},
        {"the profile's download ends after the update",
         {"update 7", "download " + asset + profileUrl},
         {{profileUrl, dirtyNew}, {uploaded7, dirtyNew}},
         {{profileUrl, "none"}, {uploaded7, "none"}},
         ""},
        {"the profile's download ends after update asked, before it answers",
         {"update-unanswered 7", "download " + asset + profileUrl},
         {{profileUrl, dirtyNew}, {uploaded7, dirtyNew}},
         {{profileUrl, "none"}, {uploaded7, "none"}},
         ""},
        {"the uploaded folder's download ends after the update",
         {"update 7", "download " + asset + uploaded7},
         {{profileUrl, dirtyNew}, {uploaded7, R"({"md5":"u7","embedded":false,"dirty":false})"}},
         {{uploaded7, asset + uploaded7}},
         "storage:/Amf/Uploaded/7/Phone/Login.amf"},
        {"a new static-data version's update comes while version 7's download is under way",
         {"update 7", "update 8", "download " + asset + uploaded7},
         {{uploaded7, dirtyNew}, {uploaded8, dirtyNew}},
         {{uploaded7, "none"}, {uploaded8, "none"}},
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::filesystem::remove_all(storageDir.path() / "Amf");
        // An empty embedded manifest still gives the cache something readable to start from; with
        // none at all it would be disabled and write no bundle.
        embed("{}");
        // Declared outside the inner block because the second start has to use the version of the
        // run's last update, which is 8 in the last row.
        std::string version;
        {
            auto cache = makeCache();
            loadNow(*cache, R"({"Login": "p1"})");
            for (const std::string& step : row.steps) {
                // Takes the text after the first blank, so "download <url>" yields the url and
                // both update forms yield the version.
                const std::string argument = step.substr(step.find(' ') + 1);
                if (step.rfind("download ", 0) == 0) {
                    cache->cacheResource(argument, bytesValue(argument));
                    continue;
                }
                version = argument;
                cache->setStaticDataVersion(version);
                // The raw string pieces close around the version: "7" gives {"Login": "u7"}, so
                // each version has a digest of its own.
                cache->update(json(R"({"Login": "u)" + version + R"("})"), {}, {});
                // The blank in "update " keeps "update-unanswered" from matching. That step leaves
                // the update waiting for its frame while the next download comes in.
                if (step.rfind("update ", 0) == 0) frame();
            }
            // Answers an update that a step left waiting, so the entries are read in the same
            // state for every row.
            frame();
            for (const auto& [url, entry] : row.entries) EXPECT_EQ(entryJson(*cache, url), entry) << url;
            for (const auto& [url, bytes] : row.files) EXPECT_EQ(storedFile(url).value_or("none"), bytes) << url;
            // Two seconds carry the clock past the delayed save. Without this the block would
            // destroy the cache with its save still waiting, and the second start would read an
            // older manifest.
            frame(2);
        }
        auto second = makeCache();
        loadNow(*second, R"({"Login": "p1"})");
        second->setStaticDataVersion(version);
        second->update(json(R"({"Login": "u)" + version + R"("})"), {}, {});
        frame();
        const std::string url = second->getAmfUrl("Login");
        EXPECT_EQ(second->hasResource(url) ? second->decorateUrl(url) : "", row.servedAtSecondStart);
        // Loading the same manifests again must not change what was read back: clean entries stay
        // clean, and dirty ones are still waiting for a download.
        for (const auto& [entryUrl, entry] : row.entries) {
            EXPECT_EQ(entryJson(*second, entryUrl), entry) << "read back: " << entryUrl;
        }
    }
}

// An update that no longer lists a name gives it back to the profile's folder and the asset
// server's digest; its copy there is as current as before the first update.
TEST_F(MobileResourceCacheTest, a_name_a_later_update_drops_loads_from_the_profile_folder_against_the_servers_digest) {
    embed(R"({"Lobby": "d1", "Slots": "s1"})");
    const char* remote = R"({"Lobby": "d1", "Slots": "s1"})";
    {
        auto cache = makeCache();
        loadNow(*cache, remote);
        cache->setStaticDataVersion("7");
        cache->update(json(R"({"Lobby": "u7", "Slots": "v7"})"), {}, {});
        frame();
        EXPECT_EQ(cache->getAmfUrl("Lobby"), "Amf/Uploaded/7/Phone/Lobby.amf");
        cache->cacheResource("http://cdn.vantrelgames.com/Amf/Uploaded/7/Phone/Lobby.amf", bytesValue("uploaded"));
        EXPECT_TRUE(cache->hasResource("Amf/Uploaded/7/Phone/Lobby.amf"));

        // The new list takes the place of the earlier uploaded digests instead of being merged
        // with them. Lobby is missing from it, so its url falls back to Amf/Phone although version
        // 7 is still set.
        cache->update(json(R"({"Slots": "v7"})"), {}, {});
        frame();
        EXPECT_EQ(cache->getAmfUrl("Lobby"), "Amf/Phone/Lobby.amf");
        EXPECT_EQ(entryJson(*cache, "Amf/Phone/Lobby.amf"), R"({"md5":"d1","embedded":true,"dirty":false})");
        EXPECT_EQ(cache->decorateUrl("Amf/Phone/Lobby.amf"), "embedded:/Amf/Phone/Lobby.amf");
        // A bundle loaded from the device can be handed to the cache too. Its url reduces to
        // Amf/Phone/Lobby.amf, whose digest "d1" already equals the server's, so there is nothing
        // to write.
        cache->cacheResource("embedded:/Amf/Phone/Lobby.amf", bytesValue("embedded"));
        EXPECT_FALSE(storedFile("Amf/Phone/Lobby.amf")) << "a copy served from the device is not written";
        EXPECT_EQ(entryJson(*cache, "Amf/Uploaded/7/Phone/Lobby.amf"), R"({"md5":"u7","embedded":false,"dirty":false})")
            << "left as it is";
        // Lets the save that follows the uploaded download reach the disk before the cache is
        // destroyed.
        frame(2);
    }
    auto second = makeCache();
    loadNow(*second, remote);
    second->setStaticDataVersion("7");
    second->update(json(R"({"Slots": "v7"})"), {}, {});
    frame();
    EXPECT_EQ(entryJson(*second, "Amf/Phone/Lobby.amf"), R"({"md5":"d1","embedded":true,"dirty":false})");
    EXPECT_TRUE(second->hasResource("Amf/Phone/Lobby.amf"));
    // Slots was listed as uploaded in the first run but never downloaded from there, so its entry
    // comes back with "?" beside the clean embedded one.
    EXPECT_EQ(entryJson(*second, "Amf/Uploaded/7/Phone/Slots.amf"), R"({"md5":"?","embedded":false,"dirty":true})");
    EXPECT_EQ(entryJson(*second, "Amf/Phone/Slots.amf"), R"({"md5":"s1","embedded":true,"dirty":false})");
}

TEST_F(MobileResourceCacheTest, downloads_within_a_second_write_the_manifest_once_a_second_after_the_last) {
    embed(R"({"A": "a", "B": "b", "C": "c"})");
    auto cache = makeCache();
    // All three remote digests differ from the embedded ones; with equal digests the downloads
    // would not be written and no save would follow.
    loadNow(*cache, R"({"A": "a2", "B": "b2", "C": "c2"})");
    EXPECT_EQ(storage.writes[kManifest], 2) << "the copy of the embedded manifest and the refresh, each at once";

    for (const char* name : {"A", "B", "C"}) {
        cache->cacheResource(std::string("Amf/Phone/") + name + ".amf", bytesValue(name));
        frame(0.3);
    }
    EXPECT_EQ(storage.writes[kManifest], 2);
    // The loop ended 0.3 s after the third download and 0.9 s after the first. This step makes
    // that 0.99 s and 1.59 s, so an unchanged count shows that each download starts the wait
    // again; the next 0.02 s bring it to 1.01 s.
    frame(0.69);
    EXPECT_EQ(storage.writes[kManifest], 2) << "0.99 s after the third";
    frame(0.02);
    EXPECT_EQ(storage.writes[kManifest], 3);
    // Three more seconds of frames show that the save does not repeat.
    for (int i = 0; i < 180; ++i) frame();
    EXPECT_EQ(storage.writes[kManifest], 3);
    EXPECT_EQ(json::write(storedManifest()["Amf/Phone/C.amf"]), R"({"md5":"c2","embedded":false,"dirty":false})");
}

// The name runs from the last slash of the path to its last dot, with the query left out: in
// "Amf/Phone/Lobby.amf?x=a/b.c" the slash and dot after the question mark do not count.
// "Reels.bg.amf" splits at its last dot, a dot that begins the name does not start an extension,
// and letter case is kept.
TEST_F(MobileResourceCacheTest, urls_are_reduced_to_their_bundle_name) {
    struct Row {
        const char* url;
        const char* name;
        const char* extension;
    } rows[] = {
        {"https://assets.example/1.12.33/Amf/Phone/Lobby.amf?v=3&hash=ab12", "Lobby", ".amf"},
        {"storage:/Amf/Phone/Lobby.amf", "Lobby", ".amf"},
        {"embedded:/Amf/Phone/Lobby.amf", "Lobby", ".amf"},
        {"Amf/Uploaded/7/Phone/Lobby.amf", "Lobby", ".amf"},
        {"Amf/Phone/Lobby.amf?x=a/b.c", "Lobby", ".amf"},
        {"Lobby", "Lobby", ""},
        {"Amf/Phone/Reels.bg.amf", "Reels.bg", ".amf"},
        {"Amf/Phone/Lobby.AMF", "Lobby", ".AMF"},
        {"Amf/Phone/.amf", ".amf", ""},
        {"Amf/Phone/", "", ""},
    };
    for (const auto& row : rows) {
        const auto parts = MobileResourceCache::splitUrl(row.url);
        EXPECT_EQ(parts.name, row.name) << row.url;
        EXPECT_EQ(parts.extension, row.extension) << row.url;
    }
}

TEST_F(MobileResourceCacheTest, only_bundles_the_asset_server_lists_are_written) {
    embed("{}");
    auto cache = makeCache();
    // The layout, image and atlas names are listed as well, so what keeps them from being written
    // below is their extension and not a missing name.
    loadNow(*cache, R"({"Lobby": "d", "Lobby_layout": "j", "Reel": "p", "Atlas": "x"})");
    cache->cacheResource("Amf/Phone/Lobby_layout.json", Value("{}"));
    cache->cacheResource("Amf/Phone/Reel.png", bytesValue("PNG"));
    cache->cacheResource("Amf/Phone/Atlas.xml", Value::xml("<a/>"));
    cache->cacheResource("Amf/Phone/Lobby.AMF", bytesValue("upper case"));
    cache->cacheResource("Amf/Phone/Unlisted.amf", bytesValue("unlisted"));
    // Here the url and the name are right, but the value is an object, which is neither bytes nor
    // text.
    cache->cacheResource("Amf/Phone/Lobby.amf", Value(Object::make()));
    frame(2);
    // The size counts names rather than writes, so the manifest's two writes during the load still
    // make one.
    EXPECT_EQ(storage.writes.size(), 1u) << "only the manifest";

    // The same url as in the refused object above, now with text, so it was the kind of value that
    // decided.
    cache->cacheResource("Amf/Phone/Lobby.amf", Value("text is kept as UTF-8: é"));
    EXPECT_EQ(storedFile("Amf/Phone/Lobby.amf"), "text is kept as UTF-8: é");
}

TEST_F(MobileResourceCacheTest, only_clean_relative_bundle_urls_are_held) {
    embed(R"({"Lobby": "d1"})");
    auto cache = makeCache();
    // The embedded manifest already lists Lobby, but before a load the cache claims nothing.
    // getAmfUrl needs no load, as the profile name is enough for it.
    EXPECT_FALSE(cache->hasResource("Amf/Phone/Lobby.amf")) << "uninitialised";
    EXPECT_EQ(cache->getAmfUrl("Lobby"), "Amf/Phone/Lobby.amf");
    EXPECT_EQ(cache->defaultRootCacheLocation(), "cache");
    loadNow(*cache, R"({"Lobby": "d1"})");
    // The second argument makes no difference to the answer here: the digest is "d1" and "any
    // hash" is accepted.
    EXPECT_TRUE(cache->hasResource("Amf/Phone/Lobby.amf", "any hash"));
    // hasResource looks the url up exactly as given, while cacheResource reduces it first. A
    // prefix, a host, a query, a bare name or another profile's folder is therefore a miss.
    for (const char* url : {"embedded:/Amf/Phone/Lobby.amf", "storage:/Amf/Phone/Lobby.amf",
                            "https://assets.example/Amf/Phone/Lobby.amf", "Amf/Phone/Lobby.amf?v=1", "Lobby",
                            "Amf/Tablet/Lobby.amf"}) {
        EXPECT_FALSE(cache->hasResource(url)) << url;
    }
}

TEST_F(MobileResourceCacheTest, a_damaged_local_manifest_is_deleted_and_rebuilt_from_the_embedded_one) {
    // Three kinds of damage: text that is not JSON, valid JSON that is an array instead of an
    // object, and bytes that are not valid UTF-8.
    for (const char* damaged : {"{not json", "[1, 2]", "\xff\xfe"}) {
        std::filesystem::remove_all(storageDir.path() / "Amf");
        // The second half of each round removes or replaces what the first half relies on, so both
        // folders are set up anew.
        std::filesystem::remove_all(appDir.path() / "Amf");
        store(damaged);
        embed(R"({"Lobby": "d1"})");
        auto cache = makeCache();
        loadNow(*cache, R"({"Lobby": "d1"})");
        EXPECT_FALSE(cache->disabled()) << damaged;
        EXPECT_TRUE(cache->hasResource("Amf/Phone/Lobby.amf")) << damaged;
        EXPECT_EQ(json::write(storedManifest()), R"({"Amf/Phone/Lobby.amf":{"md5":"d1","embedded":true,"dirty":false}})")
            << damaged;

        // Without an embedded manifest the damaged one is deleted and the cache stays off.
        store(damaged);
        std::filesystem::remove_all(appDir.path() / "Amf");
        auto second = makeCache();
        loadNow(*second, R"({"Lobby": "d1"})");
        EXPECT_TRUE(second->disabled()) << damaged;
        EXPECT_FALSE(std::filesystem::exists(storageDir.path() / kManifest)) << damaged;
    }
    // A damaged manifest or a disabled cache is not reported to the caller of load as a failure.
    EXPECT_EQ(failures, 0);
}

TEST_F(MobileResourceCacheTest, without_a_readable_manifest_the_run_writes_nothing_but_the_next_start_is_enabled) {
    embed("not json");
    auto cache = makeCache();
    // Storage has no manifest and the embedded one cannot be parsed, so the cache turns itself
    // off. The load still succeeds, which lets the application start without a cache.
    loadNow(*cache, R"({"Lobby": "d1"})");
    EXPECT_TRUE(cache->disabled());
    EXPECT_FALSE(cache->hasResource("Amf/Phone/Lobby.amf"));
    EXPECT_TRUE(storedManifest().isUndefined()) << "the first load refreshes only an enabled cache";
    cache->cacheResource("Amf/Phone/Lobby.amf", bytesValue("x"));
    EXPECT_FALSE(storedFile("Amf/Phone/Lobby.amf"));
    EXPECT_EQ(successes, 1);

    // A second load does refresh a cache that is off and writes its manifest, though bundles are
    // still not kept. That file is what the next start reads, while the embedded manifest is as
    // unreadable as before.
    loadNow(*cache, R"({"Lobby": "d2"})");
    EXPECT_EQ(json::write(storedManifest()), R"({"Amf/Phone/Lobby.amf":{"md5":"?","embedded":false,"dirty":true}})");
    cache->cacheResource("Amf/Phone/Lobby.amf", bytesValue("x"));
    EXPECT_FALSE(storedFile("Amf/Phone/Lobby.amf")) << "still off in this run";

    auto nextStart = makeCache();
    EXPECT_EQ(nextStart->version(), std::nullopt) << "versions live in memory only";
    loadNow(*nextStart, R"({"Lobby": "d2"})");
    EXPECT_FALSE(nextStart->disabled());
    // The very call that wrote nothing in the first run is kept now, since this cache found a
    // readable manifest and "?" differs from "d2".
    nextStart->cacheResource("Amf/Phone/Lobby.amf", bytesValue("x"));
    EXPECT_EQ(storedFile("Amf/Phone/Lobby.amf"), "x");
}

TEST_F(MobileResourceCacheTest, failed_writes_are_skipped_and_the_manifest_written_at_the_next_occasion) {
    embed(R"({"A": "a", "B": "b"})");
    auto cache = makeCache();
    loadNow(*cache, R"({"A": "a2", "B": "b2"})");

    storage.refused.insert("Amf/Phone/A.amf");
    cache->cacheResource("Amf/Phone/A.amf", bytesValue("a"));
    // The entry is left as the refresh made it when the bundle cannot be written. Marking it clean
    // would make the cache serve a copy that is not there.
    EXPECT_EQ(entryJson(*cache, "Amf/Phone/A.amf"), R"({"md5":"a","embedded":true,"dirty":true})");
    EXPECT_FALSE(cache->hasResource("Amf/Phone/A.amf"));

    // The assignment replaces the whole set, so A can be written again and the manifest is now the
    // one refused. B itself reaches the disk.
    storage.refused = {kManifest};
    cache->cacheResource("Amf/Phone/B.amf", bytesValue("b"));
    // Passes the one-second delay, so the save is tried and refused; the file still holds what the
    // refresh wrote.
    frame(1.1);
    EXPECT_EQ(json::write(storedManifest()["Amf/Phone/B.amf"]), R"({"md5":"b","embedded":true,"dirty":true})")
        << "the manifest could not be written";
    EXPECT_TRUE(cache->hasResource("Amf/Phone/B.amf")) << "the one in memory holds";

    storage.refused.clear();
    // A's download brings about another save. It writes the whole manifest, so B's entry, lost to
    // the refused save, is stored along with A's.
    cache->cacheResource("Amf/Phone/A.amf", bytesValue("a"));
    frame(1.1);
    const Value stored = storedManifest();
    EXPECT_EQ(json::write(stored["Amf/Phone/A.amf"]), R"({"md5":"a2","embedded":false,"dirty":false})");
    EXPECT_EQ(json::write(stored["Amf/Phone/B.amf"]), R"({"md5":"b2","embedded":false,"dirty":false})");
}

TEST_F(MobileResourceCacheTest, names_and_versions_that_would_leave_the_storage_folder_write_nothing) {
    embed("{}");
    auto cache = makeCache();
    loadNow(*cache, R"({"../../Escape": "e", "Lobby": "d"})");
    // Taken from the temporary folder's own name, so that it cannot clash with some other folder
    // next to it.
    const std::string outside = storageDir.path().filename().string() + "-outside";
    // In the url, Amf and Uploaded go down two levels and the three ".." go up three, which ends
    // one level above the storage folder, beside it. That is the place checked after the
    // downloads.
    cache->setStaticDataVersion("../../../" + outside);
    cache->update(json(R"({"Lobby": "u"})"), {}, {});
    frame();
    EXPECT_EQ(cache->getAmfUrl("Lobby"), "Amf/Uploaded/../../../" + outside + "/Phone/Lobby.amf");
    cache->cacheResource("Amf/Phone/Lobby.amf", bytesValue("x"));
    cache->cacheResource("Amf/Phone/Escape.amf", bytesValue("x"));
    frame(2);
    EXPECT_FALSE(std::filesystem::exists(storageDir.path().parent_path() / outside));
    // Walks the entire storage folder rather than asking for single names, so a file under an
    // unexpected path would show up too.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storageDir.path())) {
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), storageDir.path()).string());
    }
    EXPECT_EQ(files, std::vector<std::string>{kManifest});
    EXPECT_EQ(entryJson(*cache, cache->getAmfUrl("Lobby")), R"({"md5":"?","embedded":false,"dirty":true})")
        << "the entry is unchanged";
}

TEST_F(MobileResourceCacheTest, nothing_runs_on_a_cache_that_is_gone) {
    embed(R"({"A": "a"})");
    auto cache = makeCache();
    loadNow(*cache, R"({"A": "a2"})");
    cache->cacheResource("Amf/Phone/A.amf", bytesValue("a"));
    // Leaves two things waiting when the cache is destroyed: the save for A's download and the
    // answer to this load. The scheduler belongs to the fixture and goes on running, so both would
    // come due within the two seconds if the cache did not cancel them.
    cache->load(json("{}"), [this] { ++successes; }, {});
    cache.reset();
    frame(2);
    // The one success is from the first load.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(storage.writes[kManifest], 2) << "no refresh and no save after the cache was destroyed";
}

}  // namespace
}  // namespace lumi
