/*
 * Pins down how the manager shares, fetches, caches and frees resources, using the scripted
 * transport, cache, scheduler and console of a ManagerTestBed. Requests are matched by an id made
 * of urls and type: a repeated request adds a reference to the same resource, and the last release
 * disposes it at once or after a delay. A typical test queues replies in the order the fetches
 * will use them, makes its requests, then steps frames of 100 ms until a resource has loaded or
 * failed. Tests that need a manager make their own bed, often one per table row, so references and
 * pending disposals do not carry over. The layout prefix is static and has to be reset by the test
 * that sets it.
 */
#include "resources/resources/ResourceManager.h"

#include <gtest/gtest.h>

#include "core/util/LayoutUtil.h"
#include "platform/error/Error.h"
#include "platform/loading/LoaderQueue.h"
#include "platform/value/ByteArray.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/BinaryDataResource.h"
#include "resources/resources/resourceTypes/DataBundleResource.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/util/DataBundle.h"
#include "server/model/ProgressTrackerModel.h"
#include "src/resources/support/ManagerTestBed.h"

namespace lumi {
namespace {

using testing::answer;
using testing::bundleBytes;
using testing::ManagerTestBed;
using testing::transportFailure;
using Lines = std::vector<std::string>;

// The type is part of a resource's id, so a release or lookup has to name the same type as the
// load did.
const ResourceType& JSON = ResourceTypes::json();
const ResourceType& BYTES = ResourceTypes::binaryData();
const ResourceType& BUNDLE = ResourceTypes::dataBundle();

// The full url the asset server gives a path that has no hashed name in the asset manifest.
std::string asset(const std::string& path) { return std::string(testing::kAssetBase) + path; }

// A loaded data bundle (by default "Amf/Phone/Lobby.amf") holding the given entries.
std::shared_ptr<DataBundleResource> loadBundle(ManagerTestBed& t, const Ref<Object>& index,
                                               const std::string& path = "Amf/Phone/Lobby.amf") {
    // The reply is queued first, so it goes to this bundle only if no earlier reply is still
    // waiting. The manager keeps the reference taken here, and the bundle goes on serving its
    // entries after the function returns.
    t.script(answer(200, bundleBytes(index)));
    auto resource = std::dynamic_pointer_cast<DataBundleResource>(t.manager->loadResource(path, BUNDLE));
    // The fatal ASSERT macros return without a value, so they cannot be used in a function that
    // returns one. A failure is recorded here and the caller carries on.
    EXPECT_TRUE(t.frameUntil([&] { return resource->isLoaded(); }));
    return resource;
}

// The callbacks capture this object by pointer, so it has to outlive every request that may still
// run them.
struct Calls {
    int loaded = 0;
    int failed = 0;
    ResourceManager::Callback onLoaded() {
        return [this](const std::shared_ptr<IResource>&) { ++loaded; };
    }
    ResourceManager::Callback onFailed() {
        return [this](const std::shared_ptr<IResource>&) { ++failed; };
    }
};

TEST(ResourceManager, the_resource_id_is_the_lower_cased_urls_without_the_first_image_extension_then_the_type) {
    struct Row {
        const char* url0;
        std::optional<std::string_view> url1;
        const char* id;
    };
    // Only the first image extension of the first url is cut: "x.png/y.webp" becomes "x/y.webp".
    // Other extensions such as ".mp3" stay, and the ".PNG" of a second url is lower-cased but
    // kept.
    const Row rows[] = {
        {"images2/A.PNG", std::nullopt, "images2/a:resources.resourceTypes.JSONResource"},
        {"images2/a.webp", std::nullopt, "images2/a:resources.resourceTypes.JSONResource"},
        {"Photo.JPEG", std::nullopt, "photo:resources.resourceTypes.JSONResource"},
        {"x.png/y.webp", std::nullopt, "x/y.webp:resources.resourceTypes.JSONResource"},
        {"Sounds/Spin.mp3", std::nullopt, "sounds/spin.mp3:resources.resourceTypes.JSONResource"},
        {"images2/Buttons.json", "images2/Buttons.PNG", "images2/buttons.json:images2/buttons.png:resources.resourceTypes.JSONResource"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ResourceManager::createResourceId(row.url0, row.url1, JSON), row.id) << row.url0;
    }

    // The id is built from the urls as passed: two spellings of one picture are one resource,
    // one url as two types is two.
    ManagerTestBed t;
    auto upper = t.manager->loadResource("images2/A.PNG", BYTES);
    auto webp = t.manager->loadResource("images2/a.webp", BYTES);
    auto other = t.manager->loadResource("images2/A.PNG", ResourceTypes::data());
    EXPECT_EQ(upper, webp);
    EXPECT_NE(upper, other);
    // Two spellings of one id make two references to one resource. The third request differs in
    // type only and accounts for the second registered resource.
    EXPECT_EQ(upper->referenceCount(), 2);
    EXPECT_EQ(t.manager->numResources(), 2u);
}

TEST(ResourceManager, callbacks_run_inside_the_request_once_loaded_or_failed_and_later_while_loading) {
    ManagerTestBed t;
    t.script(answer(200, R"({"a": 1})"));
    Calls calls;
    // One callable is kept and handed to several requests, so a listener list that dropped
    // duplicates would show up below as 1 call instead of 2.
    const auto onLoaded = calls.onLoaded();
    auto first = t.manager->loadResource("a.json", JSON, Value::null(), onLoaded);
    auto second = t.manager->loadResource("a.json", JSON, Value::null(), onLoaded);
    EXPECT_EQ(first, second);
    EXPECT_EQ(calls.loaded, 0) << "still loading: registered";
    ASSERT_TRUE(t.frameUntil([&] { return first->isLoaded(); }));
    EXPECT_EQ(calls.loaded, 2) << "the same function passed twice runs twice";

    t.manager->loadResource("a.json", JSON, Value::null(), onLoaded);
    EXPECT_EQ(calls.loaded, 3) << "loaded: inside the request";
    // Three requests hold three references, although only one fetch was made and the last request
    // found the resource loaded.
    EXPECT_EQ(first->referenceCount(), 3);
    EXPECT_EQ(t.requests(), (Lines{asset("a.json")}));

    // A resource that failed and is still held fails the next request inside it, and that
    // request still holds a reference.
    for (int i = 0; i < 3; ++i) t.script(transportFailure());
    // The three queued failures use up the attempts. The failure callback runs once for the whole
    // series, not once per attempt.
    auto broken = t.manager->loadResource("b.json", JSON, Value::null(), calls.onLoaded(), calls.onFailed());
    ASSERT_TRUE(t.frameUntil([&] { return broken->didFail(); }));
    EXPECT_EQ(calls.failed, 1);
    auto again = t.manager->loadResource("b.json", JSON, Value::null(), calls.onLoaded(), calls.onFailed());
    EXPECT_EQ(again, broken);
    EXPECT_EQ(calls.failed, 2);
    EXPECT_EQ(broken->referenceCount(), 2);
    EXPECT_EQ(calls.loaded, 3);
}

TEST(ResourceManager, a_callback_inside_the_request_already_holds_the_request_reference) {
    ManagerTestBed t;
    t.script(answer(200, "[]"));
    auto resource = t.manager->loadResource("a.json", JSON);
    ASSERT_TRUE(t.frameUntil([&] { return resource->isLoaded(); }));
    int seen = -1;
    // The callback releases the resource from within its own request. The count is raised from 1
    // to 2 before the callback runs, so this release brings it back to 1. Were it raised
    // afterwards, the release would reach 0 and dispose a resource that is about to be returned.
    t.manager->loadResource("a.json", JSON, Value::null(), [&](const std::shared_ptr<IResource>& r) {
        seen = r->referenceCount();
        t.manager->unloadResource("a.json", JSON);
    });
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(resource->referenceCount(), 1);
    EXPECT_TRUE(t.manager->getResource("a.json", std::nullopt, JSON));
}

TEST(ResourceManager, the_last_release_disposes_at_once_or_after_its_ttl_through_one_named_delayed_call) {
    struct Row {
        // Both times are in seconds, so a ttl of 2 lasts 20 frames.
        double ttl;
        double defaultTtl;
        int framesUntilDisposed;  // 0: inside the release
    };
    // A ttl of 0 disposes at once whatever the default; only a negative one takes the default.
    const Row rows[] = {{0, 0, 0}, {-1, 0, 0}, {2, 0, 20}, {1, 0, 10}, {-1, 3, 30}, {0, 3, 0}};
    for (const Row& row : rows) {
        ManagerTestBed t;
        t.manager->setDefaultTTL(row.defaultTtl);
        t.script(answer(200, "{}"));
        auto resource = t.manager->loadResource("a.json", JSON);
        ASSERT_TRUE(t.frameUntil([&] { return resource->isLoaded(); }));
        // The id is copied while the resource is registered, since the name of the delayed call is
        // built from it.
        const std::string id = resource->id();
        t.manager->unloadResource("a.json", JSON, row.ttl);
        if (row.framesUntilDisposed == 0) {
            EXPECT_EQ(t.manager->numResources(), 0u) << row.ttl;
            EXPECT_TRUE(t.scheduler->profile().empty());
            continue;
        }
        // The scheduler's profile lists one line per pending call. The id in the name ties the
        // call to its resource, so a repeated release does not add a second one.
        EXPECT_EQ(t.scheduler->profile(), "ResourceManager.disposeResource:" + id + "\n");
        // Released again while pending: still one pending disposal.
        t.manager->unloadResource("a.json", JSON, row.ttl);
        EXPECT_EQ(t.scheduler->profile(), "ResourceManager.disposeResource:" + id + "\n");
        // With a ttl of 2 this runs 19 frames, or 1.9 s, and the resource must still be there. The
        // two frames that follow make 2.1 s, just past the limit, so the check does not hang on
        // the exact frame of disposal.
        t.frame(row.framesUntilDisposed - 1);
        EXPECT_EQ(t.manager->numResources(), 1u) << row.ttl;
        t.frame(2);
        EXPECT_EQ(t.manager->numResources(), 0u) << row.ttl;
    }
}

TEST(ResourceManager, a_request_during_a_pending_disposal_cancels_it_and_reuses_the_loaded_resource) {
    ManagerTestBed t;
    t.script(answer(200, "{}"));
    auto resource = t.manager->loadResource("a.json", JSON);
    ASSERT_TRUE(t.frameUntil([&] { return resource->isLoaded(); }));
    t.manager->unloadResource("a.json", JSON, 2);
    // Ten frames are 1 s, half of the 2 s delay, so the disposal is still pending when the next
    // request arrives.
    t.frame(10);
    auto again = t.manager->loadResource("a.json", JSON);
    EXPECT_EQ(again, resource);
    EXPECT_TRUE(again->isLoaded());
    // The release had brought the count to 0, so the new request makes it 1, not 2.
    EXPECT_EQ(again->referenceCount(), 1);
    EXPECT_TRUE(t.scheduler->profile().empty());
    // Thirty more frames pass the moment at which the cancelled disposal would have run.
    t.frame(30);
    EXPECT_EQ(t.manager->numResources(), 1u);
    EXPECT_EQ(t.requests().size(), 1u);
}

TEST(ResourceManager, content_taken_from_a_data_bundle_is_disposed_at_once_whatever_the_ttl) {
    ManagerTestBed t;
    auto index = Object::make();
    index->set("Lobby_layout.json", Value(R"({"w": 1})"));
    auto bundle = loadBundle(t, index);
    auto layout = t.manager->loadResource("Lobby_layout.json", JSON);
    // No frame has run since the request: an entry of a loaded bundle is converted inside
    // loadResource.
    ASSERT_TRUE(layout->isLoaded());
    t.manager->unloadResource("Lobby_layout.json", JSON, 5);
    // The lookup follows the release directly. A ttl of 5 s that was honoured would leave the
    // resource registered for 50 frames.
    EXPECT_FALSE(t.manager->getResource("Lobby_layout.json", std::nullopt, JSON));
    EXPECT_TRUE(t.scheduler->profile().empty());

    // Disposing the bundle itself takes it out of both registries and drops its listeners.
    bundle->onLoadComplete().add([](const std::shared_ptr<IResource>&) {});
    bundle->onLoadFailed().add([](const std::shared_ptr<IResource>&) {});
    EXPECT_EQ(t.manager->dataBundleResourceIds(), (Lines{"amf/phone/lobby.amf:resources.resourceTypes.DataBundleResource"}));
    t.manager->unloadResource("Amf/Phone/Lobby.amf", BUNDLE, 0);
    EXPECT_TRUE(t.manager->dataBundleResourceIds().empty());
    EXPECT_EQ(t.manager->numResources(), 0u);
    // The test still holds the bundle, so the object outlives its disposal and its emptied signals
    // can be inspected.
    EXPECT_EQ(bundle->onLoadComplete().numListeners(), 0u);
    EXPECT_EQ(bundle->onLoadFailed().numListeners(), 0u);
    EXPECT_EQ(bundle->forceReload().numListeners(), 0u);
    EXPECT_FALSE(bundle->dataBundle()) << "disposed";
}

TEST(ResourceManager, releasing_an_id_that_is_not_registered_only_logs_and_the_decorate_flag_plays_no_part) {
    ManagerTestBed t;
    t.manager->unloadResource("never.json", JSON);
    // The final false keeps this miss out of the console, so only never.json is reported below.
    t.manager->unloadResource("quiet.json", JSON, -1, true, false);
    EXPECT_EQ(t.consoleLines("ERROR"),
              (Lines{"Unable to find resource to unload: never.json:resources.resourceTypes.JSONResource"}));

    t.script(answer(200, "{}"));
    auto resource = t.manager->loadResource("a.json", JSON);
    t.manager->loadResource("a.json", JSON);
    // The id comes from the url as passed, not from the decorated one. A release that asks for no
    // decoration therefore still finds the resource that was loaded with it.
    t.manager->unloadResource("a.json", JSON, -1, ResourceManager::NO_DECORATE_URLS);
    EXPECT_EQ(resource->referenceCount(), 1);
    t.manager->unloadResource("a.json", JSON);
    // Two loads allow two releases. The count went 2, 1, 0 and the resource was disposed, so this
    // third release finds nothing and adds the second error line.
    t.manager->unloadResource("a.json", JSON);
    EXPECT_EQ(t.consoleLines("ERROR").size(), 2u) << "released after its disposal";
    EXPECT_EQ(t.manager->numResources(), 0u);
}

TEST(ResourceManager, a_disposed_id_is_fetched_afresh_and_no_delayed_disposal_outlives_its_resource) {
    ManagerTestBed t;
    t.script(answer(200, "{}"));
    t.script(answer(200, "{}"));
    auto first = t.manager->loadResource("a.json", JSON);
    ASSERT_TRUE(t.frameUntil([&] { return first->isLoaded(); }));
    t.manager->unloadResource("a.json", JSON, 2);
    // Disposes the resource without waiting for its 2 s and removes the delayed call as well.
    t.manager->unloadAllResourcesNow();
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.scheduler->profile().empty());

    auto second = t.manager->loadResource("a.json", JSON);
    EXPECT_NE(second, first);
    ASSERT_TRUE(t.frameUntil([&] { return second->isLoaded(); }));
    // The new resource has the same id as the old one. A delayed call left over from the first
    // would fire after 20 frames and take the second away, so 30 frames are run.
    t.frame(30);
    EXPECT_EQ(t.manager->numResources(), 1u) << "the first one's delayed disposal never ran";
    EXPECT_EQ(t.requests(), (Lines{asset("a.json"), asset("a.json")}));
}

TEST(ResourceManager, a_load_of_five_seconds_or_more_is_recorded_with_its_file_name) {
    struct Row {
        int delayFrames;
        const char* url;
        Lines stats;
    };
    // Each frame is 100 ms; a load's time runs from its request to its last byte.
    const Row rows[] = {
        {48, "Lobby.json", {}},
        {49, "Lobby.json", {"stat Load/long Lobby.json - 5000"}},  // exactly 5 s
        {56, "Lobby.json", {"stat Load/long Lobby.json - 5000"}},
        {56, "http://cdn.vantrelgames.com/9f3e.json?orig=Amf/Phone/Lobby.json&v=2",
         {"stat Load/long Lobby.json&v=2 - 5000"}},
        {56, "http://cdn.vantrelgames.com/Lobby.json?v=2", {"stat Load/long Lobby.json - 5000"}},
    };
    for (const Row& row : rows) {
        ManagerTestBed t;
        auto a = answer(200, "{}");
        // The frame that completes the fetch counts too: 48 frames of delay make 4.9 s, 49 make
        // exactly 5 s and 56 make 5.7 s. The last is still recorded as 5000, so the figure is not
        // the exact time.
        a.delayFrames = row.delayFrames;
        t.script(a);
        // rfind from position 0 tests for a prefix. Full urls are requested undecorated so that
        // the url in the row is the one fetched.
        const bool outside = std::string(row.url).rfind("http", 0) == 0;
        auto resource = t.manager->loadResource(row.url, JSON, Value::null(), {}, {}, !outside);
        // A second request while it is fetched waits for the same fetch and records nothing more.
        t.manager->loadResource(row.url, JSON, Value::null(), {}, {}, !outside);
        ASSERT_TRUE(t.frameUntil([&] { return resource->isLoaded(); })) << row.url;
        // When the url has an "orig" parameter, the name is whatever follows its last slash, so
        // "&v=2" stays in it. Without one the query is cut off and "Lobby.json?v=2" is recorded as
        // "Lobby.json".
        EXPECT_EQ(t.bed.log.only("stat Load/long"), row.stats) << row.url;
    }
}

TEST(ResourceManager, a_loaded_data_bundle_serves_an_image_variant_of_a_request_without_a_fetch) {
    ManagerTestBed t;
    auto index = Object::make();
    index->set("images2/Btn.webp", Value(ByteArray::fromText("webp bytes")));
    // The bundle holds both a jxr and a png of this icon. The jxr is tried first, so it is served
    // even though the request names the png.
    index->set("images2/Icon.jxr", Value(ByteArray::fromText("jxr bytes")));
    index->set("images2/Icon.png", Value(ByteArray::fromText("png bytes")));
    auto bundle = loadBundle(t, index);
    Calls calls;
    auto button = t.manager->loadResource("images2/Btn.png", BYTES, Value::null(), calls.onLoaded());
    auto icon = t.manager->loadResource("images2/Icon.png", BYTES);
    EXPECT_EQ(t.requests().size(), 1u) << "only the bundle was fetched";
    EXPECT_EQ(calls.loaded, 1) << "decoded at once, inside the request";
    // The resource reports the entry that was really read, while its id still comes from the url
    // that was asked for.
    EXPECT_EQ(button->urls(), (Lines{"images2/Btn.webp"}));
    EXPECT_EQ(icon->urls(), (Lines{"images2/Icon.jxr"}));
    EXPECT_EQ(button->fromBundle(), bundle->dataBundle());
    EXPECT_EQ(button->referenceCount(), 1);
    // Each entry read from the bundle is added to its children in the order of the requests, so
    // the button is child 0.
    EXPECT_EQ(bundle->numChildren(), 2);
    EXPECT_EQ(bundle->getChildResource(0), button);
    const auto bytes = std::dynamic_pointer_cast<BinaryDataResource>(button)->data();
    EXPECT_EQ(bytes.kindName(), std::string("byte array"));
    EXPECT_TRUE(t.cache->offered.size() == 1u) << "only the downloaded bundle is offered to the cache";

    // Not in the bundle: fetched by its own url.
    t.script(answer(200, "other"));
    // Requested without decoration, so the url remains the plain path and shows that no variant
    // was put in its place.
    auto missing = t.manager->loadResource("images2/Other.png", BYTES, Value::null(), {}, {}, false);
    EXPECT_EQ(missing->urls(), (Lines{"images2/Other.png"}));
    EXPECT_FALSE(missing->fromBundle());
}

// An entry is registered under its path inside the bundle, not under the bundle's name: a second
// bundle shipping the same path gets the copy loaded first. Bundle content must therefore give
// every entry a path of its own.
TEST(ResourceManager, a_second_bundle_entry_of_the_same_path_reads_the_copy_loaded_first) {
    ManagerTestBed t;
    auto first = Object::make();
    first->set("Animation.json", Value(R"({"from": "Loading"})"));
    auto second = Object::make();
    second->set("Animation.json", Value(R"({"from": "Login"})"));
    auto loading = loadBundle(t, first, "Amf/Phone/Loading.amf");
    auto login = loadBundle(t, second, "Amf/Phone/Login.amf");
    // The first request takes the entry from the bundle that was loaded first. The second finds a
    // resource registered under the same id and does not look into the bundles again.
    auto shown = std::dynamic_pointer_cast<JSONResource>(t.manager->loadResource("Animation.json", JSON));
    auto later = std::dynamic_pointer_cast<JSONResource>(t.manager->loadResource("Animation.json", JSON));
    ASSERT_TRUE(shown && later);
    EXPECT_EQ(later, shown) << "one resource per path";
    EXPECT_EQ(later->fromBundle(), loading->dataBundle());
    EXPECT_EQ(later->data()["from"].asString().value_or(""), "Loading");
}

TEST(ResourceManager, entry_candidates_try_the_webp_and_jxr_variants_then_the_url_each_first_with_the_layout_prefix) {
    struct Row {
        std::optional<std::string> prefix;
        const char* url;
        Lines candidates;
    };
    // Known image extensions are swapped for ".webp" and ".jxr", then the url itself is added
    // without a check for duplicates, so "a.webp" appears twice. "Photo.JPG" gets no variants.
    // With a prefix, the whole list comes first with it and then again without it.
    const Row rows[] = {
        {std::nullopt, "images2/Btn.png", {"images2/Btn.webp", "images2/Btn.jxr", "images2/Btn.png"}},
        {std::nullopt, "a.webp", {"a.webp", "a.jxr", "a.webp"}},
        {std::nullopt, "t.atf", {"t.webp", "t.jxr", "t.atf"}},
        {std::nullopt, "Lobby_layout.json", {"Lobby_layout.json"}},
        {std::nullopt, "Photo.JPG", {"Photo.JPG"}},
        {"hd/", "a.png", {"hd/a.webp", "hd/a.jxr", "hd/a.png", "a.webp", "a.jxr", "a.png"}},
        {"hd/", "Data.json", {"hd/Data.json", "Data.json"}},
    };
    for (const Row& row : rows) {
        LayoutUtil::setLayout(row.prefix);
        EXPECT_EQ(ResourceManager::entryCandidates(row.url), row.candidates) << row.url;
    }
    // The layout is static, so a prefix left here would change the candidates in later tests.
    LayoutUtil::setLayout(std::nullopt);
}

TEST(ResourceManager, content_of_a_data_bundle_that_does_not_convert_is_thrown_to_the_requester_and_left_unregistered) {
    ManagerTestBed t;
    auto index = Object::make();
    index->set("Broken.json", Value("{not json"));
    auto bundle = loadBundle(t, index);
    // The conversion happens inside the request, so the error reaches the caller as an exception
    // and not through the failure callback.
    EXPECT_THROW(t.manager->loadResource("Broken.json", JSON), std::exception);
    EXPECT_FALSE(t.manager->getResource("Broken.json", std::nullopt, JSON));
    // The failed entry is not counted as a child, so the bundle has nothing to release for it.
    EXPECT_EQ(bundle->numChildren(), 0);
    EXPECT_EQ(t.requests().size(), 1u) << "no fetch either";
}

TEST(ResourceManager, decorated_urls_come_from_the_device_when_the_cache_holds_them_clean_else_from_the_asset_server) {
    struct Row {
        bool clean;
        std::optional<std::string> hashedName;
        Lines urls;
        Lines retryUrls;
    };
    // A hashed name replaces the file name but keeps the extension, and the plain path follows
    // percent-encoded in "orig": "Amf/Phone/Lobby.amf" with "9f3e" gives
    // "9f3e.amf?orig=Amf%2FPhone%2FLobby.amf".
    const Row rows[] = {
        {true, std::nullopt, {"storage:/Amf/Phone/Lobby.amf"}, {asset("Amf/Phone/Lobby.amf")}},
        {false, std::nullopt, {asset("Amf/Phone/Lobby.amf")}, {asset("Amf/Phone/Lobby.amf")}},
        {false, "9f3e", {asset("9f3e.amf?orig=Amf%2FPhone%2FLobby.amf")}, {asset("9f3e.amf?orig=Amf%2FPhone%2FLobby.amf")}},
    };
    for (const Row& row : rows) {
        ManagerTestBed t;
        // The cache and the manifest have to be filled before the request, because loadResource
        // chooses the urls on the spot. No frame is needed to read them.
        if (row.clean) t.cache->clean.insert("Amf/Phone/Lobby.amf");
        if (row.hashedName) t.manager->addAssetManifestDict({{"Amf/Phone/Lobby.amf", *row.hashedName}});
        auto resource = t.manager->loadResource("Amf/Phone/Lobby.amf", BUNDLE);
        EXPECT_EQ(resource->urls(), row.urls);
        // Retries go to the asset server even when the first attempt reads the device, so a bad or
        // missing device copy is not tried twice.
        EXPECT_EQ(resource->retryUrls(), row.retryUrls);
    }

    // A two-part file held by the device: both parts are retried from the asset server.
    ManagerTestBed t;
    t.cache->clean.insert("images2/Symbols.json");
    t.cache->clean.insert("images2/Symbols.png");
    auto pair = t.manager->loadMultiUrlResource("images2/Symbols.json", "images2/Symbols.png", JSON);
    EXPECT_EQ(pair->urls(), (Lines{"storage:/images2/Symbols.json", "storage:/images2/Symbols.png"}));
    EXPECT_EQ(pair->retryUrls(), (Lines{asset("images2/Symbols.json"), asset("images2/Symbols.png")}));
}

TEST(ResourceManager, an_undecorated_url_naming_its_plain_path_is_served_from_the_device_when_the_cache_holds_it) {
    struct Row {
        bool clean;
        const char* url;
        const char* loadUrl;
        Lines stats;
    };
    const std::string hashed = "http://cdn.vantrelgames.com/9f3e.amf?orig=Amf%2FPhone%2FLobby.amf";
    const std::string label = hashed;
    // The plain path is taken from "orig" alone. The third url has no such parameter, so it is
    // fetched as it stands and no hit or miss is recorded, although the cache holds that very
    // path.
    const Row rows[] = {
        {true, hashed.c_str(), "storage:/Amf/Phone/Lobby.amf", {"stat Load/resource_cache_hit " + label + " - 1"}},
        {false, hashed.c_str(), hashed.c_str(), {"stat Load/resource_cache_miss " + label + " - 1"}},
        {true, "http://cdn.vantrelgames.com/Amf/Phone/Lobby.amf", "http://cdn.vantrelgames.com/Amf/Phone/Lobby.amf", {}},
    };
    for (const Row& row : rows) {
        ManagerTestBed t;
        if (row.clean) t.cache->clean.insert("Amf/Phone/Lobby.amf");
        auto resource = t.manager->loadResource(row.url, BUNDLE, Value::null(), {}, {}, ResourceManager::NO_DECORATE_URLS);
        EXPECT_EQ(resource->urls(), (Lines{row.loadUrl}));
        // An undecorated request gets no retry urls, even when its url was exchanged for the
        // device copy.
        EXPECT_TRUE(resource->retryUrls().empty());
        EXPECT_EQ(t.bed.log.only("stat Load/resource_cache"), row.stats);
    }
    ManagerTestBed t;
    // From this url the path "Amf/Phone/Lobby.amf" is decoded out of "orig" and the hash "9f3e" is
    // the file name without its extension.
    t.manager->loadResource(hashed, BUNDLE, Value::null(), {}, {}, false);
    EXPECT_EQ(t.cache->asked, (Lines{"Amf/Phone/Lobby.amf #9f3e"})) << "the plain path, decoded, with the file's hash";
}

TEST(ResourceManager, fetches_queue_per_host_and_priority_and_normal_requests_push_low_ones_back) {
    ManagerTestBed t;
    t.cache->clean.insert("Amf/Phone/Cached.amf");
    // A loader sits in a queue for its host and priority, and that queue sits in a parent for the
    // priority. The loader is read without a check, so call this only while a fetch is queued or
    // running.
    auto queueOf = [](const std::shared_ptr<IResource>& r) {
        const auto parent = r->currentLoader()->parent();
        return parent->name() + " < " + parent->parent()->name();
    };
    auto slow = answer(200, "{}");
    // Five frames keep the low-priority fetch in flight when the normal request arrives one frame
    // later.
    slow.delayFrames = 5;
    // Three replies serve two resources, because the low-priority one is fetched twice. The slow
    // reply is used up by its cancelled first attempt.
    t.script(slow);
    t.script(answer(200, "{}"));
    t.script(answer(200, "{}"));
    auto low = t.manager->loadResource("low.json", JSON, Value::null(), {}, {}, true, ResourceManager::PRIORITY_LOW);
    EXPECT_EQ(queueOf(low), "cdn.vantrelgames.com_low_pri < lowPriorityParent");
    // This frame starts the low-priority fetch. Without it the request would only be queued and
    // there would be nothing to cancel.
    t.frame();
    auto normal = t.manager->loadResource("normal.json", JSON);
    EXPECT_EQ(queueOf(normal), "cdn.vantrelgames.com_high_pri < highPriorityParent");
    EXPECT_EQ(t.bed.loading.fake->cancelled(), 1) << "the low-priority fetch in flight was cancelled";
    ASSERT_TRUE(t.frameUntil([&] { return low->isLoaded() && normal->isLoaded(); }));
    EXPECT_EQ(t.requests(), (Lines{asset("low.json"), asset("normal.json"), asset("low.json")}))
        << "and started again";

    // On-device and relative urls share the empty host's queues.
    auto cached = t.manager->loadResource("Amf/Phone/Cached.amf", BUNDLE);
    auto relative = t.manager->loadResource("Sounds/Spin.json", JSON, Value::null(), {}, {}, false);
    // These urls have no host, so the queue's name starts directly with the underscore.
    EXPECT_EQ(queueOf(cached), "_high_pri < highPriorityParent");
    EXPECT_EQ(cached->currentLoader()->parent(), relative->currentLoader()->parent());
}

TEST(ResourceManager, at_most_eight_fetches_of_one_queue_run_at_once_in_queue_order) {
    ManagerTestBed t;
    std::vector<std::shared_ptr<IResource>> all;
    for (int i = 0; i < 10; ++i) {
        auto a = answer(200, "{}");
        // With a delay of two frames none of the first eight has finished after the single frame
        // below, so the count shows the limit and not fetches that were already replaced.
        a.delayFrames = 2;
        t.script(a);
        all.push_back(t.manager->loadResource("f" + std::to_string(i) + ".json", JSON));
    }
    t.frame();
    ASSERT_EQ(t.requests().size(), 8u);
    // The eighth request is f7, which shows that queue order is kept while f8 and f9 wait for a
    // free place.
    EXPECT_EQ(t.requests().back(), asset("f7.json"));
    ASSERT_TRUE(t.frameUntil([&] { return all.back()->isLoaded(); }));
    EXPECT_EQ(t.requests().size(), 10u);
}

TEST(ResourceManager, the_session_steps_load_by_path_and_hear_the_data_or_the_failure) {
    ManagerTestBed t;
    // Goes through the interface, whose loadResource takes a path and a kind and hands its
    // listeners the data instead of the resource.
    IResourceManager& steps = *t.manager;
    Lines heard;
    // Makes a loaded and a failed listener that write to one shared list, so the order in which
    // the three loads end can be checked in a single comparison.
    const auto listen = [&](const char* what) {
        return std::make_pair([&heard, what](const Value& data) { heard.push_back(std::string(what) + " " + data.kindName()); },
                              [&heard, what] { heard.push_back(std::string(what) + " failed"); });
    };
    t.script(answer(200, R"({"Lobby": "0cf4"})"));
    auto [jsonLoaded, jsonFailed] = listen("json");
    steps.loadResource("Amf/Phone/Manifest.json", ResourceKind::Json, jsonLoaded, jsonFailed);
    ASSERT_TRUE(t.frameUntil([&] { return !heard.empty(); }));
    auto manifest = std::dynamic_pointer_cast<JSONResource>(t.manager->getResource("Amf/Phone/Manifest.json", std::nullopt, JSON));
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->data()["Lobby"].asString(), "0cf4");

    auto index = Object::make();
    index->set("Data.json", Value("{}"));
    t.script(answer(200, bundleBytes(index)));
    auto [bundleLoaded, bundleFailed] = listen("bundle");
    steps.loadResource("Amf/Data/1/Data.amf", ResourceKind::DataBundle, bundleLoaded, bundleFailed);
    ASSERT_TRUE(t.frameUntil([&] { return heard.size() == 2; }));

    for (int i = 0; i < 3; ++i) t.script(transportFailure());
    auto [missingLoaded, missingFailed] = listen("missing");
    steps.loadResource("Amf/Phone/Missing.json", ResourceKind::Json, missingLoaded, missingFailed);
    ASSERT_TRUE(t.frameUntil([&] { return heard.size() == 3; }));
    // The listeners receive converted content: both the JSON and the data bundle arrive as an
    // object.
    EXPECT_EQ(heard, (Lines{"json object", "bundle object", "missing failed"}));
    EXPECT_EQ(t.requests().front(), asset("Amf/Phone/Manifest.json")) << "decorated";

    // The load that failed is held as well and has to be released like the other two.
    EXPECT_EQ(t.manager->numResources(), 3u) << "each load holds its resource";
    steps.unloadResource("Amf/Phone/Manifest.json", ResourceKind::Json);
    steps.unloadResource("Amf/Data/1/Data.amf", ResourceKind::DataBundle);
    steps.unloadResource("Amf/Phone/Missing.json", ResourceKind::Json);
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.consoleLines("ERROR").empty());
}

TEST(ResourceManager, a_blank_url_is_none_and_getResource_takes_no_reference) {
    ManagerTestBed t;
    EXPECT_FALSE(t.manager->loadResource("", JSON));
    EXPECT_FALSE(t.manager->loadResource("  \t", JSON));
    // A blank first url is enough to refuse the pair, even though the second is given.
    EXPECT_FALSE(t.manager->loadMultiUrlResource("", "b.png", JSON));
    // A blank url is ignored without a word, unlike an unknown one, which is logged as an error.
    t.manager->unloadResource(" ", JSON);
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.requests().empty());
    EXPECT_TRUE(t.console->lines.empty());

    auto resource = t.manager->loadResource("a.json", JSON);
    EXPECT_EQ(t.manager->getResource("a.json", std::nullopt, JSON), resource);
    EXPECT_FALSE(t.manager->getResource("a.json", std::nullopt, BYTES));
    EXPECT_EQ(resource->referenceCount(), 1);
}

TEST(ResourceManager, progress_of_a_data_bundle_fetch_is_announced_in_bytes_of_all_fetches) {
    ManagerTestBed t;
    // An empty bundle still has bytes to download, so its size can be compared with the reported
    // totals.
    const std::string bytes = bundleBytes(Object::make());
    auto a = answer(200, bytes);
    a.chunks = 3;
    t.script(a);
    t.script(answer(200, "{}"));
    std::vector<std::pair<double, double>> notices;
    std::vector<double> fractions;
    t.manager->progressSignal().add([&](double loaded, double total) {
        notices.emplace_back(loaded, total);
        // Read inside the signal, so each fraction belongs to the notice stored at the same index.
        fractions.push_back(t.manager->loaderProgress());
    });
    auto bundle = t.manager->loadResource("Amf/Phone/Lobby.amf", BUNDLE);
    auto json = t.manager->loadResource("a.json", JSON);
    EXPECT_EQ(t.manager->loaderProgress(), 0);
    ASSERT_TRUE(t.frameUntil([&] { return bundle->isLoaded() && json->isLoaded(); }));
    ASSERT_GE(notices.size(), 3u) << "one notice per progress report of the bundle's fetch only";
    for (std::size_t i = 0; i < notices.size(); ++i) {
        EXPECT_LE(notices[i].first, notices[i].second);
        EXPECT_GE(fractions[i], 0);
        EXPECT_LE(fractions[i], 1);
    }
    // The total covers all fetches, so it is at least the size of the bundle and may be larger
    // because of a.json.
    EXPECT_GE(notices.back().second, double(bytes.size()));
}

TEST(ResourceManager, the_progress_of_a_data_bundle_follows_its_retry_from_the_asset_server) {
    ManagerTestBed t;
    // The cache lists a clean copy on the device, but the file is missing there: the first
    // attempt fails and the retry downloads from the asset server, outside the queues.
    t.cache->clean.insert("Amf/Phone/Lobby.amf");
    const std::string bytes = bundleBytes(Object::make());
    auto a = answer(200, bytes);
    a.chunks = 4;
    // One reply is enough: the attempt to read the device never reaches the scripted transport, so
    // the retry takes it.
    t.script(a);
    std::vector<std::pair<double, double>> notices;
    std::vector<double> fractions;
    t.manager->progressSignal().add([&](double loaded, double total) {
        notices.emplace_back(loaded, total);
        fractions.push_back(t.manager->loaderProgress());
    });
    auto tracker = std::make_shared<ProgressTrackerModel>();
    // The tracker is connected before the load starts so that it hears the reports from the first
    // one on.
    tracker->setLoaderProgressSource(t.manager);
    std::vector<double> shares;
    tracker->progressTrackerSignal().add([&](const ValueList& values) { shares.push_back(*values[0].asNumber()); });

    auto bundle = t.manager->loadResource("Amf/Phone/Lobby.amf", BUNDLE);
    EXPECT_EQ(bundle->urls(), (Lines{"storage:/Amf/Phone/Lobby.amf"}));
    ASSERT_TRUE(t.frameUntil([&] { return bundle->isLoaded(); }));
    EXPECT_EQ(t.requests(), (Lines{asset("Amf/Phone/Lobby.amf")}));
    ASSERT_GE(notices.size(), 4u) << "every report of the retry's download";
    EXPECT_EQ(notices.back(), std::make_pair(double(bytes.size()), double(bytes.size())));
    // Starts at 1 because each report is compared with the one before. Neither the bytes nor the
    // fraction may fall back during the download.
    for (std::size_t i = 1; i < notices.size(); ++i) {
        EXPECT_GE(notices[i].first, notices[i - 1].first);
        EXPECT_GE(fractions[i], fractions[i - 1]);
    }
    // The loop above would also accept a value that never moves, so this asks for real progress.
    EXPECT_GT(fractions.back(), fractions.front());
    EXPECT_LE(fractions.back(), 1);
    ASSERT_GE(shares.size(), 4u) << "the progress tracker hears the download too";
    EXPECT_GT(shares.back(), shares.front());
}

TEST(ResourceManager, a_forced_reload_queues_the_fetch_again_at_normal_priority_and_records_its_long_load_again) {
    ManagerTestBed t;
    auto a = answer(200, "{}");
    a.delayFrames = 56;
    t.script(a);
    t.script(a);
    auto resource = t.manager->loadResource("a.json", JSON, Value::null(), {}, {}, true, ResourceManager::PRIORITY_LOW);
    // Starts the first fetch, so that the reload meets one that is already under way.
    t.frame();
    resource->forceReload().dispatch(resource);
    // The resource was requested at low priority, but the reload puts its fetch in the
    // high-priority queue.
    EXPECT_EQ(resource->currentLoader()->parent()->name(), "cdn.vantrelgames.com_high_pri");
    ASSERT_TRUE(t.frameUntil([&] { return resource->isLoaded(); }));
    EXPECT_EQ(t.requests(), (Lines{asset("a.json"), asset("a.json")}));
    EXPECT_EQ(t.bed.log.only("stat Load/long").size(), 2u);
}

TEST(ResourceManager, inserted_and_embedded_content_is_registered_and_counted) {
    ManagerTestBed t;
    auto inserted = t.manager->insertResource("Inline.json", JSON, Value(R"({"k": 2})"));
    EXPECT_TRUE(inserted->isLoaded());
    EXPECT_EQ(inserted->urls(), (Lines{"Inline.json"}));
    // The id is already registered, so the existing resource is returned with one more reference
    // and the new content "[]" is ignored. The value of "k" is therefore still 2.
    EXPECT_EQ(t.manager->insertResource("Inline.json", JSON, Value("[]")), inserted);
    EXPECT_EQ(inserted->referenceCount(), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<JSONResource>(inserted)->data()["k"].asNumber(), 2);

    // Embedding differs from inserting: it puts a new resource in place of the one registered
    // under the same id, starts its count at 1 and gives it the decorated url.
    auto embedded = t.manager->addEmbeddedResource("Inline.json", JSON, {Value("[1]")});
    EXPECT_NE(embedded, inserted);
    EXPECT_EQ(embedded->urls(), (Lines{asset("Inline.json")}));
    EXPECT_EQ(embedded->referenceCount(), 1);
    EXPECT_EQ(t.manager->getResource("Inline.json", std::nullopt, JSON), embedded);
    EXPECT_EQ(t.manager->profile(), "inline.json:resources.resourceTypes.JSONResource - 1\n");
    EXPECT_TRUE(t.requests().empty());
}

TEST(ResourceManager, the_profile_lists_every_resource_and_unloading_everything_cancels_pending_disposals) {
    ManagerTestBed t;
    t.manager->insertResource("b.json", JSON, Value("{}"));
    t.manager->insertResource("a.json", JSON, Value("{}"));
    t.manager->insertResource("a.json", JSON, Value("{}"));
    // The lines are sorted by id, although b.json was inserted first, and the number is the
    // reference count.
    EXPECT_EQ(t.manager->profile(),
              "a.json:resources.resourceTypes.JSONResource - 2\nb.json:resources.resourceTypes.JSONResource - 1\n");
    t.script(answer(200, "{}"));
    auto fetched = t.manager->loadResource("c.json", JSON);
    ASSERT_TRUE(t.frameUntil([&] { return fetched->isLoaded(); }));
    t.manager->unloadResource("c.json", JSON, 10);
    // Clears everything whatever the counts: a.json still has two references, and c.json waits for
    // a disposal 10 s away.
    t.manager->unloadAllResourcesNow();
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.scheduler->profile().empty());
    EXPECT_EQ(t.manager->profile(), "");
}

TEST(ResourceManager, asset_and_texture_manifests_and_the_texture_name_rules) {
    ManagerTestBed t;
    // Without an asset manifest the manager is not ready, takes any path to exist and builds urls
    // without a hash.
    EXPECT_FALSE(t.manager->isReady());
    EXPECT_TRUE(t.manager->assetExists("anything.png"));
    EXPECT_EQ(t.manager->getFinalUrl("Amf/Phone/Lobby.amf"), asset("Amf/Phone/Lobby.amf"));

    auto manifest = Object::make();
    manifest->set("images2/Btn.webp", Value("ab12"));
    t.manager->setAssetManifest(Value(manifest));
    // Each line is a hash, a tab and a path, ended by a line feed with or without a carriage
    // return. Only the first tab separates, so the last path keeps its own tab, and a line without
    // a tab is skipped. The entries are added to the manifest set above.
    t.manager->addAssetManifestEntries("cd34\tSounds/Spin.mp3\r\nbroken line\nef56\tData\twith tab.json\n");
    EXPECT_TRUE(t.manager->isReady());
    const std::map<std::string, std::string> expected{
        {"images2/Btn.webp", "ab12"}, {"Sounds/Spin.mp3", "cd34"}, {"Data\twith tab.json", "ef56"}};
    EXPECT_EQ(*t.manager->manifest(), expected);
    EXPECT_TRUE(t.manager->assetExists("Sounds/Spin.mp3"));
    EXPECT_FALSE(t.manager->assetExists("Sounds/Win.mp3"));
    // The variant listed in the manifest replaces the requested extension. If no candidate is
    // listed, the url comes back unchanged.
    EXPECT_EQ(t.manager->getLayoutSpecificUrl("images2/Btn.png"), "images2/Btn.webp");
    EXPECT_EQ(t.manager->getLayoutSpecificUrl("images2/None.png"), "images2/None.png");
    EXPECT_EQ(t.manager->getFinalUrl("Sounds/Spin.mp3"), asset("cd34.mp3?orig=Sounds%2FSpin.mp3"));

    EXPECT_THROW(
        {
            try {
                // An id with a folder needs the texture manifest, which is not set yet. The inner
                // catch checks the message and throws again so that EXPECT_THROW still sees the
                // error.
                t.manager->getAtlasName("lobby/Btn");
            } catch (const Error& e) {
                EXPECT_STREQ(e.what(), "_textureManifest was null.");
                throw;
            }
        },
        Error);
    // The empty id is answered before the manifest is needed, so it does not throw.
    EXPECT_EQ(t.manager->getAtlasName(""), std::nullopt);
    auto textures = Object::make();
    textures->set("lobby", Value("LobbyAtlas"));
    t.manager->initializeTextureManifest(Value(textures));
    // The name is looked up by what stands before the last slash: "lobby" is mapped to
    // "LobbyAtlas", while "slots/gold" has no entry and is returned itself. An id without a slash
    // has no atlas, and passing false returns the id untouched.
    EXPECT_EQ(t.manager->getAtlasName("lobby/Btn"), "LobbyAtlas");
    EXPECT_EQ(t.manager->getAtlasName("slots/gold/Coin"), "slots/gold");
    EXPECT_EQ(t.manager->getAtlasName("Coin"), std::nullopt);
    EXPECT_EQ(t.manager->getAtlasName("lobby/Btn", false), "lobby/Btn");
    // This lookup uses the part before the first slash, so "lobby/a/Btn" is found under "lobby".
    EXPECT_EQ(t.manager->getAtlasByTextureId("lobby/a/Btn"), "LobbyAtlas");
    EXPECT_EQ(t.manager->getAtlasByTextureId("Btn"), std::nullopt);

    // Everything after the first slash is the texture name, further slashes included.
    EXPECT_EQ(ResourceManager::getTextureName("a/b/c"), "b/c");
    EXPECT_EQ(ResourceManager::getTextureName("abc"), std::nullopt);
    EXPECT_EQ(t.manager->getColor("a/b", nullptr), 3131961357u);
    EXPECT_TRUE(t.manager->hashUrls());
    EXPECT_EQ(t.manager->assetUrlBuilder(), t.assets);
}

TEST(ResourceManager, the_instance_is_the_last_manager_made_and_forgets_one_that_is_gone) {
    ManagerTestBed t;
    EXPECT_EQ(ResourceManager::instance(), t.manager.get());
    auto second = t.makeManager();
    EXPECT_EQ(ResourceManager::instance(), second.get());
    // The first manager is still alive here, yet the instance becomes null: it does not fall back
    // to an earlier manager.
    second.reset();
    EXPECT_EQ(ResourceManager::instance(), nullptr);
    t.manager.reset();
    EXPECT_EQ(ResourceManager::instance(), nullptr);
}

TEST(ResourceManager, every_resource_gets_the_shared_restore_signal_and_the_cache) {
    ManagerTestBed t;
    t.script(answer(200, "{}"));
    auto fetched = t.manager->loadResource("a.json", JSON);
    // Checked before any frame has run, so the signal is already attached when loadResource
    // returns.
    EXPECT_EQ(fetched->restoreComplete(), t.restore);
    auto inserted = t.manager->insertResource("b.json", JSON, Value("{}"));
    EXPECT_EQ(inserted->restoreComplete(), t.restore);
    ASSERT_TRUE(t.frameUntil([&] { return fetched->isLoaded(); }));
    // Inserted content is offered at once under its plain url, the fetched file only when it
    // arrives and under its full url, hence the order. Both are offered as the raw string, not as
    // the converted JSON.
    EXPECT_EQ(t.cache->offered, (Lines{"b.json string", asset("a.json") + " string"}));
}

}  // namespace
}  // namespace lumi
