/*
 * Checks how a resource retries, reports, names itself and signals its outcome, using small
 * resources that read from a scripted fake network. A test queues answers or transport failures,
 * makes a resource with its urls and optional retry urls, starts it and runs frames until a line
 * such as "complete" or "failed" is logged. The script is consumed in the order requests go out,
 * so it has to be queued before the loader starts. Statistics, retry signals and the outcome share
 * one log, so comparing it checks their order as well as their number.
 */
#include "resources/resources/BaseResource.h"

#include <gtest/gtest.h>

#include "platform/error/Error.h"
#include "platform/loading/Loader.h"
#include "platform/loading/TextLoader.h"
#include "platform/value/Object.h"
#include "resources/resources/resourceTypes/DataResource.h"
#include "resources/resources/resourceTypes/BitmapFontResource.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/TextureAtlasResource.h"
#include "resources/util/DataBundle.h"
#include "src/resources/support/ResourceTestBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::answer;
using testing::ResourceTestBed;
using testing::transportFailure;
using Lines = std::vector<std::string>;

constexpr const char* kAsset = "http://cdn.vantrelgames.com/Amf/Phone/Lobby.json";
constexpr const char* kDevice = "storage:/Amf/Phone/Lobby.json";

// The base alone: content is taken as it comes.
class PlainResource : public BaseResource {
public:
    using BaseResource::BaseResource;
    // Gives no loader when there is no loader service or no url. Only the first url is read, also
    // when the resource has several.
    std::shared_ptr<LoaderItem> initLoader() override {
        if (!services().loaders || urls().empty()) return nullptr;
        return std::make_shared<TextLoader>(services().loaders, urls()[0]);
    }
    // Confirms without looking at the content, so the base's own handling can be tested with any
    // value and no decoding.
    void initContent(const ResourceContent::List&) override { confirmLoaded(); }
};

TEST(BaseResource, without_retry_urls_a_failing_file_is_fetched_three_times_the_last_fresh_and_then_fails_once) {
    ResourceTestBed bed;
    // One failure for each of the three attempts.
    for (int i = 0; i < 3; ++i) bed.loading.fake->script(transportFailure());
    auto resource = bed.make<DataResource>({kAsset});
    bed.start(*resource);
    bed.runUntil("failed");
    // Runs on after the failure, so that a further request or a second "failed" line would appear
    // in the lists compared below.
    bed.frame(5);

    EXPECT_EQ(bed.requests(), (Lines{kAsset, kAsset, std::string(kAsset) + " fresh"}));
    // Each character other than a letter, digit or dash becomes one underscore, so the three
    // characters of "://" give three.
    const std::string label = "http___cdn_vantrelgames_com_Amf_Phone_Lobby_json";
    // The first two failures each log a retry and then the signal. The third logs the error with
    // the host's qualifier, then retry_fail, the critical call and the resource's own failure, in
    // that order.
    EXPECT_EQ(bed.log.lines, (Lines{"stat Load/retry " + label + " - 100", "ServiceRetrySignal",
                                    "stat Load/retry " + label + " - 100", "ServiceRetrySignal",
                                    "stat Load/error " + label + " vtg 100", "stat Load/retry_fail " + label + " - 100",
                                    "critical", "failed"}));
    EXPECT_TRUE(resource->didFail());
    EXPECT_FALSE(resource->isLoaded());
    // Three attempts failed but the count is 2: the failure that ends the loading is not added, so
    // the value equals the number of retries.
    EXPECT_EQ(resource->failureCount(), 2u);
}

TEST(BaseResource, a_device_copy_that_fails_is_retried_from_the_asset_server_and_then_fresh_from_it) {
    ResourceTestBed bed;
    // Two scripted failures are enough for three attempts, because the attempt on the device copy
    // never reaches the fake network.
    bed.loading.fake->script(transportFailure());
    bed.loading.fake->script(transportFailure());
    auto resource = bed.make<DataResource>({kDevice}, {kAsset});
    bed.start(*resource);
    bed.runUntil("failed");

    // The device copy is missing from storage: only the two asset-server attempts go out.
    EXPECT_EQ(bed.requests(), (Lines{kAsset, std::string(kAsset) + " fresh"}));
    // The retry urls have replaced the original ones, so the resource no longer refers to the
    // device copy.
    EXPECT_EQ(resource->urls(), (Lines{kAsset}));
    const Lines retries = bed.log.only("stat Load/retry ");
    ASSERT_EQ(retries.size(), 2u);
    // The retry is labelled with the url that failed, not with the one tried next. Only the start
    // of the line is compared, which leaves the value after the dash open.
    EXPECT_EQ(retries[0].rfind("stat Load/retry storage__Amf_Phone_Lobby_json - ", 0), 0u) << retries[0];
    EXPECT_EQ(bed.log.only("failed").size(), 1u);
}

TEST(BaseResource, each_retry_starts_in_the_turn_of_the_failure_and_there_is_never_a_fourth_attempt) {
    ResourceTestBed bed;
    // Two more failures than the expected attempts, so a fourth request would have an answer
    // waiting and would show up in the number sent.
    for (int i = 0; i < 5; ++i) bed.loading.fake->script(transportFailure());
    auto resource = bed.make<DataResource>({kAsset});
    std::vector<bool> loadingWhenSignalled;
    bed.retrySignal->add([&](const ValueList&) {
        // Dispatched before the retry starts; the retry is under way when the handler returns.
        loadingWhenSignalled.push_back(resource->loader()->isLoading());
    });
    std::vector<bool> loadingAfterFailure;
    auto loader = resource->loader();
    // Added after the resource has made the loader and attached its own handler, so this one runs
    // second and sees what the resource did about the failure.
    loader->ioError.add([&](const LoaderError&) { loadingAfterFailure.push_back(loader->isLoading()); });
    loader->load();
    bed.frame(30);

    EXPECT_EQ(bed.loading.fake->sent().size(), 3u);
    // Two entries for three failures: the last failure starts no retry and sends no signal.
    EXPECT_EQ(loadingWhenSignalled, (std::vector<bool>{false, false}));
    // The resource's own handler ran first and restarted the loader at once, twice.
    EXPECT_EQ(loadingAfterFailure, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(bed.log.only("failed").size(), 1u);
}

TEST(BaseResource, a_second_attempt_that_succeeds_counts_one_retry_and_one_success_and_completes_once) {
    ResourceTestBed bed;
    bed.loading.fake->script(transportFailure());
    bed.loading.fake->script(answer(200, "hello"));
    auto resource = bed.make<DataResource>({kAsset});
    bed.start(*resource);
    bed.runUntil("complete");
    bed.frame(3);

    const std::string label = "http___cdn_vantrelgames_com_Amf_Phone_Lobby_json";
    ASSERT_EQ(bed.log.lines.size(), 4u);
    EXPECT_EQ(bed.log.lines[0], "stat Load/retry " + label + " - 100");
    EXPECT_EQ(bed.log.lines[1], "ServiceRetrySignal");
    // Compared only up to the dash, as the test does not fix the value that follows.
    EXPECT_EQ(bed.log.lines[2].rfind("stat Load/retry_success " + label + " - ", 0), 0u) << bed.log.lines[2];
    EXPECT_EQ(bed.log.lines[3], "complete");
    EXPECT_TRUE(resource->isLoaded());
    EXPECT_FALSE(resource->didFail());
    EXPECT_EQ(resource->data().asString(), "hello");
    // The signal's sub-name is the url, which tells apart signals that share one name.
    EXPECT_EQ(resource->onLoadComplete().subName(), kAsset);
}

TEST(BaseResource, with_ignore_errors_the_first_failure_is_final_and_silent) {
    ResourceTestBed bed;
    bed.loading.fake->script(transportFailure());
    // Retry urls are supplied so that a retry would be possible; that none is sent is then due to
    // the setting alone.
    auto resource = bed.make<DataResource>({kAsset}, {kAsset});
    resource->setIgnoreErrors(true);
    bed.start(*resource);
    bed.frame(10);

    // Neither a statistic nor the critical call is logged, only the resource's own failure, so
    // holders still learn of it.
    EXPECT_EQ(bed.log.lines, (Lines{"failed"}));
    EXPECT_EQ(bed.loading.fake->sent().size(), 1u);
    EXPECT_TRUE(resource->didFail());
}

TEST(BaseResource, labels_keep_letters_digits_and_dashes_and_qualifiers_name_the_kind_of_host) {
    // Works on bytes: the accented letter takes two in UTF-8 and gives two underscores, which with
    // the one for "=" makes three after the k.
    EXPECT_EQ(BaseResource::statisticLabel("https://a-b.example:8080/x_y.png?v=2&k=é"),
              "https___a-b_example_8080_x_y_png_v_2_k___");
    // Each end of each kept range, and the character just outside it.
    EXPECT_EQ(BaseResource::statisticLabel("AZaz09-"), "AZaz09-");
    // The neighbours in pairs: @ and [ around A to Z, the backquote and { around a to z, / and :
    // around 0 to 9, and the comma and full stop around the dash.
    EXPECT_EQ(BaseResource::statisticLabel("@[`{/:,."), "________");
    struct Row {
        const char* url;
        const char* qualifier;
    };
    // The host is matched without regard to case, another web host is external, and a url without
    // a web host, such as a relative path, a storage path or an empty string, is unknown.
    const Row rows[] = {
        {"http://cdn.vantrelgames.com/a.png", "vtg"},  {"https://CDN2.VANTRELGAMES.COM/a.png", "vtg"},
        {"https://graph.example.org/a.png", "external"}, {"", "unknown"},
        {"images2/a.png", "unknown"},                  {"storage:/Amf/Phone/Lobby.amf", "unknown"},
        {"embedded:/Amf/Phone/Lobby.amf", "unknown"},
    };
    for (const Row& row : rows) EXPECT_EQ(BaseResource::hostQualifier(row.url), row.qualifier) << row.url;
}

TEST(BaseResource, a_final_failure_from_a_host_written_in_capitals_is_qualified_vtg) {
    ResourceTestBed bed;
    for (int i = 0; i < 3; ++i) bed.loading.fake->script(transportFailure());
    auto resource = bed.make<DataResource>({"http://CDN2.VANTRELGAMES.COM/a.json"});
    bed.start(*resource);
    bed.runUntil("failed");
    const Lines errors = bed.log.only("stat Load/error ");
    ASSERT_EQ(errors.size(), 1u);
    // The label keeps the capitals as written, while the qualifier ignores them.
    EXPECT_EQ(errors[0], "stat Load/error http___CDN2_VANTRELGAMES_COM_a_json vtg 100");
}

TEST(BaseResource, the_name_comes_from_the_first_url_once_and_is_kept) {
    struct Row {
        const char* url;
        const char* name;
    };
    // The query is cut off first, so dots and slashes in it do not count: "a/b?x.y" gives "b".
    // Then the part after the last slash loses its extension. A slash or a dot in first position
    // is kept, as in "/Top" and ".hidden", and a dot in a folder name is no extension: "a/b.c/d?e"
    // gives "d".
    const Row rows[] = {
        {"images2/Spin.webp?v=2", "Spin"}, {"Sounds.json", "Sounds"},       {"a/b?x.y", "b"},
        {"/Top.png", "/Top"},              {"a/.hidden", ".hidden"},         {"a/b.c/d?e", "d"},
        {"http://h/x/Lobby.amf?orig=Amf/Phone/Lobby.amf", "Lobby"},         {"", ""},
    };
    ResourceTestBed bed;
    for (const Row& row : rows) {
        auto resource = bed.make<DataResource>({row.url});
        EXPECT_EQ(resource->name(), row.name) << row.url;
        // The new url would give "Else"; the name must still be the one from the first url.
        resource->setUrls({"other/Else.png"});
        EXPECT_EQ(resource->name(), row.name) << row.url;
    }
}

TEST(BaseResource, a_completion_in_the_background_waits_for_the_application_while_a_failure_is_handled_at_once) {
    ResourceTestBed bed;
    // Puts the application in the background before anything is started, so that both successful
    // answers arrive while it is inactive.
    bed.gate->active = false;
    bed.loading.fake->script(answer(200, "first"));
    bed.loading.fake->script(answer(200, "second"));
    bed.loading.fake->script(transportFailure());
    auto first = bed.make<DataResource>({"http://cdn.vantrelgames.com/1.json"});
    auto second = bed.make<DataResource>({"http://cdn.vantrelgames.com/2.json"});
    auto third = bed.make<DataResource>({"http://cdn.vantrelgames.com/3.json"});
    std::vector<std::string> order;
    first->onLoadComplete().add([&](const std::shared_ptr<IResource>&) { order.push_back("first"); });
    second->onLoadComplete().add([&](const std::shared_ptr<IResource>&) { order.push_back("second"); });
    bed.start(*first);
    bed.start(*second);
    bed.start(*third);
    bed.frame(5);

    EXPECT_FALSE(first->isLoaded());
    EXPECT_FALSE(second->isLoaded());
    EXPECT_EQ(bed.log.only("stat Load/retry ").size(), 1u);  // the failure did not wait
    // Bytes are counted when a completion is handled, not when the data arrives, so the total is
    // still 0 although two answers are in.
    EXPECT_EQ(bed.bytesLoaded, 0);
    // Releases the held completions within this call, in the order they arrived; no frame is run
    // before the checks.
    bed.gate->activate();
    EXPECT_EQ(order, (Lines{"first", "second"}));
    EXPECT_EQ(bed.bytesLoaded, 11);  // "first" and "second"
}

TEST(BaseResource, answers_the_same_loader_until_it_is_released_and_a_released_loader_reaches_it_no_more) {
    ResourceTestBed bed;
    bed.loading.fake->script(answer(200, "a"));
    bed.loading.fake->script(answer(200, "b"));
    auto resource = bed.make<DataResource>({kAsset});
    auto first = resource->loader();
    // Asking again must not make a second loader, as handlers are attached to the one handed out
    // first.
    EXPECT_EQ(resource->loader(), first);
    first->load();
    bed.runUntil("complete");
    // Released after its conversion: a new read makes a new loader for the current urls.
    EXPECT_EQ(first->state(), LoaderState::Closed);
    auto second = resource->loader();
    EXPECT_NE(second, first);
    // loader() gives the general item type, and url() belongs to Loader, so the cast is checked
    // before it is used.
    ASSERT_TRUE(dynamic_cast<Loader*>(second.get()));
    EXPECT_EQ(dynamic_cast<Loader*>(second.get())->url(), kAsset);

    // The old loader is started again with the second answer still in the script. The resource
    // must neither complete again nor replace its data, which stays "a".
    first->load();
    bed.frame(5);
    EXPECT_EQ(bed.log.only("complete").size(), 1u);
    EXPECT_EQ(resource->data().asString(), "a");
}

TEST(BaseResource, bypasses_caches_on_the_third_attempt_only) {
    ResourceTestBed bed;
    bed.loading.fake->script(transportFailure());
    bed.loading.fake->script(transportFailure());
    bed.loading.fake->script(answer(200, "ok"));
    auto resource = bed.make<DataResource>({kAsset}, {"http://cdn.vantrelgames.com/retry.json"});
    bed.start(*resource);
    bed.runUntil("complete");
    // The retry url serves both the second and the third attempt, and only the third asks for a
    // fresh copy. Using the retry url does not in itself bypass caches.
    EXPECT_EQ(bed.requests(), (Lines{kAsset, "http://cdn.vantrelgames.com/retry.json",
                                     "http://cdn.vantrelgames.com/retry.json fresh"}));
    // Two retries were made, but only the one that succeeded counts as a success.
    EXPECT_EQ(bed.log.only("stat Load/retry_success").size(), 1u);
}

TEST(BaseResource, the_last_attempt_of_a_two_part_file_bypasses_caches_for_both_parts) {
    struct Row {
        const char* what;
        std::function<std::shared_ptr<IResource>(ResourceTestBed&)> make;
        std::string descriptor;
        std::string image;
    };
    const std::string base = "http://cdn.vantrelgames.com/";
    const Row rows[] = {
        {"an atlas",
         [&](ResourceTestBed& bed) {
             return bed.make<TextureAtlasResource>({base + "images2/Symbols.json", base + "images2/Symbols.png"});
         },
         base + "images2/Symbols.json", base + "images2/Symbols.png"},
        {"a bitmap font",
         [&](ResourceTestBed& bed) {
             return bed.make<BitmapFontResource>({base + "fonts/Title.fnt", base + "fonts/Title.png"});
         },
         base + "fonts/Title.fnt", base + "fonts/Title.png"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testing::TextureSettings textures;
        ResourceTestBed bed;
        // Each attempt sends two requests, so each round queues two results: the descriptor fails
        // and the image succeeds. Three rounds make six entries.
        for (int i = 0; i < 3; ++i) {
            bed.loading.fake->script(transportFailure());
            bed.loading.fake->script(answer(200, testing::text(testing::pngBytes())));
        }
        auto resource = row.make(bed);
        bed.start(*resource);
        ASSERT_TRUE(bed.runUntil("failed"));
        // The image is requested again in each attempt although it arrived every time, and the
        // last attempt asks for it fresh as well: one failing part repeats the whole pair.
        EXPECT_EQ(bed.requests(), (Lines{row.descriptor, row.image, row.descriptor, row.image,
                                         row.descriptor + " fresh", row.image + " fresh"}));
    }
}

TEST(BaseResource, direct_content_loads_at_once_and_a_bundle_gives_the_entries_of_both_urls) {
    ResourceTestBed bed;
    // The index is keyed by the urls exactly as the resource holds them, which is how its entries
    // are found.
    auto index = Object::make();
    index->set("a.json", Value("A"));
    index->set("b.png", Value("B"));
    auto record = Object::make("DataBundle");
    record->set("index", Value(index));
    std::vector<Value> seen;
    // Keeps the content list it is given. The seen pointer has to be set before the content
    // arrives, because initContent writes through it without a check.
    struct Capture : PlainResource {
        using PlainResource::PlainResource;
        std::vector<Value>* seen = nullptr;
        void initContent(const ResourceContent::List& content) override {
            *seen = content;
            confirmLoaded();
        }
    };
    auto capture = std::make_shared<Capture>(bed.services);
    capture->seen = &seen;
    capture->setUrls({"a.json", "b.png"});
    // Content is delivered inside this call: no loader is started and no frame is run before the
    // checks below.
    capture->loadFromBundle(DataBundle(record));
    ASSERT_EQ(seen.size(), 2u);
    // The values come in the order of the resource's urls, so a resource of two parts can tell
    // them apart by position.
    EXPECT_EQ(seen[0].asString(), "A");
    EXPECT_EQ(seen[1].asString(), "B");
    EXPECT_TRUE(capture->isLoaded());
    // With several urls the sub-name joins them with " + ".
    EXPECT_EQ(capture->onLoadComplete().subName(), "a.json + b.png");
}

TEST(BaseResource, counts_holders_without_clamping_names_its_signals_and_has_no_memory_estimate_of_its_own) {
    ResourceTestBed bed;
    auto resource = bed.make<PlainResource>({"a.json"});
    // Goes below zero on purpose: from -1 two increments give 1, whereas a count held at 0 would
    // end at 2.
    resource->decrementReferenceCount();
    EXPECT_EQ(resource->referenceCount(), -1);
    resource->incrementReferenceCount();
    resource->incrementReferenceCount();
    EXPECT_EQ(resource->referenceCount(), 1);
    EXPECT_EQ(resource->onLoadComplete().name(), "BaseResource_onLoadComplete");
    EXPECT_EQ(resource->onLoadFailed().name(), "BaseResource_onLoadFailed");
    EXPECT_EQ(resource->forceReload().name(), "BaseResource_forceReload");
    // The base throws when asked for its memory use, so a kind of resource that wants to answer
    // has to supply its own estimate.
    try {
        (void)resource->debugMemUsage();
        ADD_FAILURE() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Unimplemented");
    }
    resource->setContent({Value("x")});
    EXPECT_TRUE(resource->isLoaded());
    // dump makes the resource count as not loaded, and restore makes it loaded again at once, with
    // no request scripted and no frame run.
    resource->dump();
    EXPECT_FALSE(resource->isLoaded());
    resource->restore();
    EXPECT_TRUE(resource->isLoaded());
}

TEST(BaseResource, a_disposed_resource_makes_no_loader_and_hears_nothing_of_the_one_it_had) {
    ResourceTestBed bed;
    bed.loading.fake->script(answer(200, "a"));
    auto resource = bed.make<DataResource>({kAsset});
    auto loader = resource->loader();
    loader->load();
    // Disposed while its request is still under way, so the answer arrives for a resource that has
    // already let go of the loader.
    resource->dispose();
    EXPECT_EQ(resource->loader(), nullptr);
    // The test still holds the loader and starts it again. The empty log shows that neither this
    // load nor the first reaches the resource, not even as a failure or a statistic.
    loader->load();
    bed.frame(5);
    EXPECT_TRUE(bed.log.lines.empty());
}

}  // namespace
}  // namespace lumi
