/*
 * Scripts transport answers, steps a resource manager frame by frame and checks how a bundle gets
 * from its data file and manifest to the answers its holders hear. A test queues answers in the
 * order the requests will go out, loads a bundle, mostly through BundleBed, and runs frames until
 * the expected answers have arrived. Those answers carry the frame they came on, so timing is
 * checked together with the outcome. Reference counts and the number of registered resources then
 * show that a load gave back what it took. The bundles switch in DeviceProfile is shared between
 * tests, so the bed sets and clears it.
 */
#include "resources/resources/ResourceBundleLoader.h"

#include <gtest/gtest.h>

#include "core/util/DeviceProfile.h"
#include "platform/json/JsonReader.h"
#include "resources/resources/ResourceBundle.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "platform/value/ByteArray.h"
#include "server/model/ProgressTrackerModel.h"
#include "src/resources/support/ManagerTestBed.h"
#include "src/resources/support/TextureFixtures.h"

namespace lumi {
namespace {

using testing::answer;
using testing::bundleBytes;
using testing::ManagerTestBed;
using testing::transportFailure;
using Lines = std::vector<std::string>;

const ResourceType& JSON = ResourceTypes::json();
const ResourceType& BUNDLE = ResourceTypes::dataBundle();

// Expected request for a relative path. An item keyed by a full url is requested as it stands, so
// the tests compare it without this base.
std::string asset(const std::string& path) { return std::string(testing::kAssetBase) + path; }

// The bytes of a media bundle: its "__manifest" entry as given (text, an object, or none for
// undefined) and further entries.
std::string media(const Value& manifest, std::vector<std::pair<std::string, Value>> entries = {}) {
    // Only undefined leaves the entry out. A null manifest is still stored as an entry, which
    // keeps "no manifest" and "manifest is null" apart as two cases.
    auto index = Object::make();
    if (!manifest.isUndefined()) index->set("__manifest", manifest);
    // The entries are a by-value parameter, so moving each value out of them does not touch what
    // the caller passed.
    for (auto& [name, value] : entries) index->set(name, std::move(value));
    return bundleBytes(index);
}

// A manifest of JSON items, each `name`.json under the item name `name`.
std::string jsonItems(const std::vector<std::string>& names, const std::string& extra = "") {
    // The opening brace is the one character always present, so a size above 1 means an item is
    // already written and a comma must come first.
    std::string text = "{";
    for (const auto& name : names) {
        if (text.size() > 1) text += ",";
        text += "\"" + name + ".json\": {\"name\": \"" + name + "\", \"type\": \"json\"}";
    }
    // With no names the text is still "{" and the extra item gets no comma; after {"A"} it gets
    // one. Without this test an extra on its own would give text that is not JSON.
    if (!extra.empty()) text += (text.size() > 1 ? "," : "") + extra;
    return text + "}";
}

// An item the data files of these tests lack: it is fetched by its own url.
const std::string kExtra = R"("http://cdn.vantrelgames.com/Extra.json": {"name": "Extra", "type": "json"})";
// Must stay equal to the key inside kExtra: the manifest key is the url the item is fetched by,
// and the tests compare requests with this constant.
const std::string kExtraUrl = "http://cdn.vantrelgames.com/Extra.json";

// The data that goes with jsonItems for the same names: the entry name equals the manifest key,
// and the content names its item. "B" gives the entry B.json holding {"of": "B"}, so a test can
// tell whose data a resource received.
std::vector<std::pair<std::string, Value>> jsonEntries(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, Value>> entries;
    for (const auto& name : names) entries.emplace_back(name + ".json", Value("{\"of\": \"" + name + "\"}"));
    return entries;
}

// Bundles on, a progress model to watch, and the holders' answers with their frames.
struct BundleBed : ManagerTestBed {
    BundleBed() {
        // The switch has to be on before a test loads its first bundle, because it decides whether
        // a data file or a loose JSON manifest is requested.
        DeviceProfile::setUseBundles(true);
        progress = std::make_shared<ProgressTrackerModel>();
    }
    // The switch outlives the bed, so it is turned off here; otherwise a later test would start
    // with bundles on.
    ~BundleBed() { DeviceProfile::setUseBundles(false); }

    // Loads the bundle for a holder called `who`; its answers go to `answers`.
    void load(const std::shared_ptr<ResourceBundle>& bundle, const std::string& who) {
        // The frame number is read when a callback runs, not when load is called. The callbacks
        // keep a pointer to the bed, so the bed must live as long as the manager can still call
        // them. An answer reads like "first loaded @5", and tests compare its leading characters
        // when the frame does not matter: "first loaded" is 12 long, "second loaded" 13.
        manager->loadResourceBundle(
            bundle, [this, who] { answers.push_back(who + " loaded @" + std::to_string(frames)); },
            [this, who] { answers.push_back(who + " deferred @" + std::to_string(frames)); },
            [this, who] { answers.push_back(who + " failed @" + std::to_string(frames)); });
    }
    std::shared_ptr<ProgressTrackerModel> progress;
    // Kept in the order of arrival, across all holders. An answer given twice shows up as a larger
    // size.
    Lines answers;
};

TEST(ResourceBundleLoader, three_items_start_on_three_frames_after_the_manifest_and_holders_hear_on_the_next) {
    BundleBed t;
    t.script(answer(200, media(Value(jsonItems({"A", "B", "C"})), jsonEntries({"A", "B", "C"}))));
    auto bundle = t.manager->createResourceBundle("TournamentCards");
    Lines steps;
    // Progress and readiness are written to one list, so their order within a frame is checked
    // too: on frame 4 the bundle reports ready before progress reaches 3/3.
    t.progress->progressTrackerSignal().add([&](const ValueList&) {
        steps.push_back(std::to_string(t.progress->loadStep()) + "/" + std::to_string(t.progress->loadSteps()) + " @" +
                        std::to_string(t.frames));
    });
    bundle->onLoadComplete().add([&](const ValueList&) { steps.push_back("ready @" + std::to_string(t.frames)); });
    t.load(bundle, "first");
    // This second call comes while the first load is running and must join it. A loader of its own
    // would show as a second request for the data file.
    t.load(bundle, "second");
    ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == 2; }));
    // The manifest is read between two frames (F = 1 here): one item starts in each of the
    // next three frames, the third makes the bundle ready, and the holders hear on the frame
    // after it.
    EXPECT_EQ(steps, (Lines{"0/3 @1", "1/3 @2", "2/3 @3", "ready @4", "3/3 @4"}));
    EXPECT_EQ(t.answers, (Lines{"first loaded @5", "second loaded @5"}));
    EXPECT_TRUE(bundle->isReady());
    EXPECT_EQ(t.requests(), (Lines{asset("Amf/Phone/TournamentCards.amf")})) << "one loader, one data file";
    EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
    ASSERT_TRUE(bundle->getJSON("B"));
    EXPECT_EQ(bundle->getJSON("B")->data()["of"].asString(), "B");
    // Ten idle frames leave time for a repeated answer to show before the count is checked again.
    t.frame(10);
    EXPECT_EQ(t.answers.size(), 2u) << "once each";
}

TEST(ResourceBundleLoader, a_holder_joining_after_the_hand_over_waits_on_the_bundle_itself) {
    BundleBed t;
    // "Extra" is not in the data file: it is fetched by its own url and still loading when the
    // last item has started.
    t.script(answer(200, media(Value(jsonItems({"A"}, kExtra)), jsonEntries({"A"}))));
    // Answers are used up in request order: the data file takes the first, Extra this one. A never
    // asks for one, since its content is in the data file.
    auto slow = answer(200, "{}");
    slow.delayFrames = 6;
    t.script(slow);
    auto bundle = t.manager->createResourceBundle("TournamentCards");
    t.load(bundle, "first");
    // The manifest is read on frame 1, A starts on frame 2 and Extra on frame 3. After frame 4 the
    // loader has nothing left to start, while Extra, six frames slow, is still on its way.
    t.frame(4);
    EXPECT_EQ(t.requests(), (Lines{asset("Amf/Phone/TournamentCards.amf"), kExtraUrl}))
        << "an item the data file lacks is requested by its own url, undecorated";
    t.load(bundle, "second");
    ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == 2; }));
    EXPECT_EQ(t.answers[0].substr(0, 12), "first loaded");
    EXPECT_EQ(t.answers[1].substr(0, 13), "second loaded");
    // The cuts differ because the names do: 13 skips "first loaded " and 14 skips "second loaded
    // ", which leaves "@N" from both. Equal rests mean both holders heard on the same frame.
    EXPECT_EQ(t.answers[0].substr(13), t.answers[1].substr(14)) << "both with the last item";
    EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
    t.frame(5);
    EXPECT_EQ(t.answers.size(), 2u);
}

TEST(ResourceBundleLoader, the_manifest_declares_items_by_type_and_names_dependencies) {
    BundleBed t;
    // Covers the three kinds of result: json, xml and sound become declared items, workspace
    // becomes a dependency, and sheet, fontsheet and binary declare nothing.
    const std::string manifest = R"({
        "Lobby_layout.json": {"name": "Lobby_layout", "type": "json"},
        "Doc.xml": {"name": "Doc", "type": "xml"},
        "Sounds/Spin.mp3": {"name": "Spin", "type": "sound"},
        "Sheet.json": {"name": "Sheet", "type": "sheet"},
        "Fonts.json": {"name": "Fonts", "type": "fontsheet"},
        "Odd.bin": {"name": "Odd", "type": "binary"},
        "Shared": {"name": "Shared", "type": "workspace"}
    })";
    t.script(answer(200, media(Value(manifest))));
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "lobby");
    // Two frames are enough for the manifest to be read and its items declared, which is what this
    // test looks at; it does not wait for the load to end.
    t.frame(2);
    Lines declared;
    // Items are kept by the full name of their type and then by item name. The expected list
    // follows that order, JSON before Sound before XML, and not the order of the manifest.
    for (const auto& [type, byName] : bundle->resourceBundleItems()) {
        for (const auto& [name, item] : byName) {
            declared.push_back(type + " " + name + " " + item->url0);
            EXPECT_EQ(item->ttl, -1);
            EXPECT_TRUE(item->properties.isNull());
            EXPECT_FALSE(item->onLoaded);
            EXPECT_FALSE(item->onFailed);
            EXPECT_EQ(item->priority, "priority_normal");
            EXPECT_FALSE(item->deferrable);
        }
    }
    EXPECT_EQ(declared, (Lines{"resources.resourceTypes.JSONResource Lobby_layout Lobby_layout.json",
                               "resources.resourceTypes.SoundResource Spin Sounds/Spin.mp3",
                               "resources.resourceTypes.XMLResource Doc Doc.xml"}));
    ASSERT_EQ(bundle->dependencies().size(), 1u);
    // The dependency is the bundle the manager has registered under that name, not a private copy,
    // so other holders of Shared would use the same one.
    EXPECT_EQ(bundle->dependencies()[0], t.manager->findResourceBundle("Shared"));
    // Three declared items and one dependency that is not ready make 4. The entries of other types
    // do not count; if they did, the bundle would wait for something that never loads.
    EXPECT_EQ(bundle->onLoadComplete().threshold(), 4);
}

TEST(ResourceBundleLoader, a_workspace_dependency_holds_readiness_until_it_is_ready_too) {
    BundleBed t;
    t.script(answer(200, media(Value(jsonItems({"A"}, R"("Shared": {"name": "Shared", "type": "workspace"})")),
                               jsonEntries({"A"}))));
    // Taken by the data file of Shared, the only other request here, because A comes out of the
    // first data file.
    auto slowShared = answer(200, media(Value(jsonItems({"S"})), jsonEntries({"S"})));
    slowShared.delayFrames = 8;
    t.script(slowShared);
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "lobby");
    // Five frames are past the start of A and short of the eight-frame delay of Shared, so the
    // item is loaded while the dependency is not.
    t.frame(5);
    EXPECT_EQ(bundle->getJSON("A")->isLoaded(), true);
    EXPECT_FALSE(bundle->isReady()) << "Shared is not ready yet";
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    auto shared = t.manager->findResourceBundle("Shared");
    EXPECT_TRUE(shared->isReady());
    EXPECT_TRUE(bundle->isReady());
    EXPECT_EQ(t.answers.size(), 1u);
    EXPECT_EQ(t.answers[0].substr(0, 12), "lobby loaded");
}

TEST(ResourceBundleLoader, a_manifest_of_only_workspaces_answers_once_every_dependency_is_ready) {
    // With one dependency, and with two of which the second is slow.
    for (const bool two : {true, false}) {
        SCOPED_TRACE(two ? "two workspaces" : "one workspace");
        BundleBed t;
        // The order of the script matters: Lobby takes the first answer, Shared the quick one and
        // Other the slow one. The test therefore needs Shared to be requested before Other.
        if (two) {
            t.script(answer(200, media(Value(R"({"Shared": {"name": "Shared", "type": "workspace"},
                                               "Other": {"name": "Other", "type": "workspace"}})"))));
            t.script(answer(200, media(Value("{}"))));
        } else {
            t.script(answer(200, media(Value(R"({"Other": {"name": "Other", "type": "workspace"}})"))));
        }
        auto slowOther = answer(200, media(Value("{}")));
        // Long enough that the checks made three frames further on still find Other loading.
        slowOther.delayFrames = 10;
        t.script(slowOther);
        auto bundle = t.manager->createResourceBundle("Lobby");
        t.load(bundle, "lobby");
        // With two dependencies the checks below must run after Shared is ready. They then prove
        // that one ready dependency out of two does not release the bundle, though it has no items
        // of its own to wait for.
        if (two) {
            ASSERT_TRUE(t.frameUntil([&] {
                auto shared = t.manager->findResourceBundle("Shared");
                // The bundle named Shared exists only once the manifest of Lobby has been read, so
                // the lookup can come back null in the first frames.
                return shared && shared->isReady();
            }));
        }
        t.frame(3);
        EXPECT_TRUE(t.answers.empty()) << "Other is still loading";
        EXPECT_FALSE(bundle->isReady());
        ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
        EXPECT_TRUE(t.manager->findResourceBundle("Other")->isReady());
        EXPECT_TRUE(bundle->isReady());
        EXPECT_EQ(t.answers[0].substr(0, 12), "lobby loaded");
    }
}

TEST(ResourceBundleLoader, without_manifest_items_the_bundle_is_ready_on_the_next_frame_and_answers_on_the_one_after) {
    struct Row {
        const char* what;
        Value manifest;
    };
    // The manifest in its second accepted form, an object instead of JSON text. It is used after
    // the table, where the item it declares must really load.
    auto object = Object::make();
    auto item = Object::make();
    item->set("name", Value("A"));
    item->set("type", Value("json"));
    object->set("A.json", Value(item));
    // Undefined makes media leave the entry out, "{}" is a manifest without items, and null is an
    // entry without a manifest. All three must end the same way.
    const Row rows[] = {{"none", Value()}, {"empty", Value("{}")}, {"null", Value::null()}};
    // Each row gets its own bed, so the frame count starts afresh and the frames expected below
    // are the same for each row.
    for (const Row& row : rows) {
        BundleBed t;
        t.script(answer(200, media(row.manifest)));
        auto bundle = t.manager->createResourceBundle("Empty");
        Lines seen;
        bundle->onLoadComplete().add([&](const ValueList&) { seen.push_back("ready @" + std::to_string(t.frames)); });
        t.load(bundle, "holder");
        ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); })) << row.what;
        // The manifest is read on frame 1. With no item to start, readiness follows on frame 2 and
        // the holder hears on frame 3, so even an empty bundle keeps the one-frame gap between
        // ready and answer.
        EXPECT_EQ(seen, (Lines{"ready @2"})) << row.what;
        EXPECT_EQ(t.answers, (Lines{"holder loaded @3"})) << row.what;
    }
    // A manifest stored as an object is used as it is.
    BundleBed t;
    t.script(answer(200, media(Value(object), jsonEntries({"A"}))));
    auto bundle = t.manager->createResourceBundle("Objects");
    t.load(bundle, "holder");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    EXPECT_TRUE(bundle->getJSON("A"));
}

TEST(ResourceBundleLoader, a_ready_bundle_answers_on_the_next_frame_with_its_loaded_callback_only) {
    BundleBed t;
    t.script(answer(200, media(Value("{}"))));
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "first");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    // Removes the first holder's answer, so that whatever arrives from here on belongs to the
    // later one.
    t.answers.clear();
    t.load(bundle, "later");
    EXPECT_TRUE(t.answers.empty()) << "never inside the call";
    t.frame();
    // The expected text is built after the frame has run, so it names the very next frame after
    // the call.
    EXPECT_EQ(t.answers, (Lines{"later loaded @" + std::to_string(t.frames)}));
    t.frame(3);
    EXPECT_EQ(t.answers.size(), 1u);
    // The one request is the data file of the first load: a bundle that is ready fetches nothing
    // again.
    EXPECT_EQ(t.requests().size(), 1u);
}

TEST(ResourceBundleLoader, bundles_without_a_name_are_new_unregistered_bundles_named_unknown) {
    BundleBed t;
    // Three ways of having no name: empty text, no value, and the text "null". Two calls with the
    // same one must give two different bundles.
    for (std::optional<std::string_view> name : {std::optional<std::string_view>(""),
                                                 std::optional<std::string_view>(),
                                                 std::optional<std::string_view>("null")}) {
        auto a = t.manager->createResourceBundle(name);
        auto b = t.manager->createResourceBundle(name);
        EXPECT_EQ(a->name(), "unknown");
        EXPECT_NE(a, b);
    }
    // Being unregistered is what keeps these bundles apart: a lookup by the name they carry, or by
    // the one that was asked for, finds none of them.
    EXPECT_FALSE(t.manager->findResourceBundle("unknown"));
    EXPECT_FALSE(t.manager->findResourceBundle("null"));
    // The contrast: under a real name the second call returns the bundle the first one registered.
    EXPECT_EQ(t.manager->createResourceBundle("Lobby"), t.manager->createResourceBundle("Lobby"));
}

TEST(ResourceBundleLoader, the_last_release_gives_back_every_item_and_the_data_file_and_forgets_the_bundle) {
    BundleBed t;
    t.script(answer(200, media(Value(jsonItems({"A", "B"})), jsonEntries({"A", "B"}))));
    auto bundle = t.manager->createResourceBundle("Lobby");
    // Two references are taken by hand to match the two releases below. Only the release that
    // drops the last one may unload.
    bundle->incrementReferenceCount();
    bundle->incrementReferenceCount();
    t.load(bundle, "holder");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    // Empty listeners, added only so that the last release has something to remove; the listener
    // counts further down must then read 0.
    bundle->onLoadComplete().add([](const ValueList&) {});
    bundle->onLoadFailed().add([](const ValueList&) {});
    // A, B and the data file itself, which stays registered as long as the bundle is held.
    EXPECT_EQ(t.manager->numResources(), 3u);

    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 3u) << "held twice: the first release only counts";
    EXPECT_EQ(t.manager->findResourceBundle("Lobby"), bundle);

    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_EQ(bundle->onLoadComplete().numListeners(), 0u);
    EXPECT_EQ(bundle->onLoadFailed().numListeners(), 0u);
    EXPECT_FALSE(t.manager->findResourceBundle("Lobby"));
    EXPECT_TRUE(t.consoleLines("ERROR").empty());
    // The name is free again, so this creates a fresh bundle that has to load from the start; the
    // old object is not revived.
    auto next = t.manager->createResourceBundle("Lobby");
    EXPECT_NE(next, bundle);
    EXPECT_FALSE(next->isReady());
}

TEST(ResourceBundleLoader, a_data_file_that_finally_fails_answers_every_holder_once_and_a_later_load_starts_again) {
    BundleBed t;
    // A file counts as failed only after its third attempt. With fewer failures scripted, the load
    // would not end in the way this test needs.
    for (int i = 0; i < 3; ++i) t.script(transportFailure());
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "first");
    t.load(bundle, "second");
    ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == 2; }));
    EXPECT_EQ(t.answers[0].substr(0, 12), "first failed");
    EXPECT_EQ(t.answers[1].substr(0, 13), "second failed");
    EXPECT_FALSE(bundle->isReady());
    EXPECT_EQ(t.manager->numResources(), 0u) << "the data file was given back";
    EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
    t.frame(5);
    EXPECT_EQ(t.answers.size(), 2u);

    // One more answer for a new attempt. The failed load left no loader behind, so the next load
    // call starts another instead of waiting on the old one.
    t.script(answer(200, media(Value("{}"))));
    t.load(bundle, "retry");
    ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == 3; }));
    EXPECT_EQ(t.answers[2].substr(0, 12), "retry loaded");
    // Three failed attempts and one successful request.
    EXPECT_EQ(t.requests().size(), 4u);
    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.consoleLines("ERROR").empty()) << "only the references taken are given back";
}

TEST(ResourceBundleLoader, an_item_that_fails_later_is_forgotten_and_fails_the_handed_over_holders) {
    BundleBed t;
    t.script(answer(200, media(Value(jsonItems({"A"}, kExtra)), jsonEntries({"A"}))));
    // These go to the three attempts for Extra, whose request follows that of the data file. By
    // the time it finally fails, the loader has already started its last item.
    for (int i = 0; i < 3; ++i) t.script(transportFailure());
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "holder");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    EXPECT_EQ(t.answers[0].substr(0, 13), "holder failed");
    // The declaration goes but the failed resource stays reachable by name, so a holder can still
    // see from didFail what became of it.
    EXPECT_FALSE(bundle->findItem(JSON, "Extra"));
    EXPECT_EQ(bundle->onLoadComplete().remaining(), 0) << "the failed counted item left the threshold";
    ASSERT_TRUE(bundle->getJSON("Extra"));
    EXPECT_TRUE(bundle->getJSON("Extra")->didFail());
    // A has loaded and Extra has left the count, so nothing remains to wait for, and still the
    // bundle is not ready: lowering the threshold to what was reached does not complete it.
    EXPECT_FALSE(bundle->isReady());
    EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
    EXPECT_FALSE(t.manager->getResource(kExtraUrl, std::nullopt, JSON)) << "its reference was given back";
    // The reference on Extra went back when it failed. This release must give back only A and the
    // data file; the ERROR lines are checked for a reference returned twice.
    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.consoleLines("ERROR").empty());
}

TEST(ResourceBundleLoader, an_item_failed_before_it_starts_fails_the_load_at_once_and_starts_nothing_more) {
    BundleBed t;
    // "Gone" has failed for another holder, which still holds it.
    const std::string goneUrl = "http://cdn.vantrelgames.com/Gone.json";
    // Used up by the other holder's three attempts, before the data file's answer is scripted. The
    // failure has to be complete before the bundle reaches this item.
    for (int i = 0; i < 3; ++i) t.script(transportFailure());
    auto gone = t.manager->loadResource(goneUrl, JSON, Value::null(), {}, {}, false);
    ASSERT_TRUE(t.frameUntil([&] { return gone->didFail(); }));
    // Items start by name, so the order is A, Gone, Z. Z is there to show whether the loader goes
    // on after meeting the failed one.
    t.script(answer(200, media(Value(jsonItems({"A", "Z"}, "\"" + goneUrl + R"(": {"name": "Gone", "type": "json"})")),
                               jsonEntries({"A", "Z"}))));
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "first");
    t.load(bundle, "second");
    ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == 2; }));
    EXPECT_EQ(t.answers[0].substr(0, 12), "first failed");
    EXPECT_EQ(t.answers[1].substr(0, 13), "second failed");
    EXPECT_FALSE(bundle->getJSON("Z")) << "no item starts after the failed one";
    EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
    // The manager knows the data file by its relative path, without the base that asset() adds to
    // the request.
    EXPECT_FALSE(t.manager->getResource("Amf/Phone/Lobby.amf", std::nullopt, BUNDLE)) << "data file given back";
    EXPECT_EQ(gone->referenceCount(), 1) << "the other holder's reference only";
    t.frame(10);
    EXPECT_EQ(t.answers.size(), 2u);
}

// Items start one a frame, in the order of their type's name and then their own. Each row fails
// one item at one moment of the load; every holder hears "failed" once and none "loaded", and a
// failure before the hand-over starts nothing more.
TEST(ResourceBundleLoader, an_item_failing_at_any_moment_fails_the_load_for_every_holder) {
    const std::string middleUrl = "http://cdn.vantrelgames.com/M.json";
    const std::string lastUrl = "http://cdn.vantrelgames.com/Z.json";
    const std::string middle = "\"" + middleUrl + R"(": {"name": "M", "type": "json"})";
    const std::string last = "\"" + lastUrl + R"(": {"name": "Z", "type": "json"})";
    // Five items that sort behind M. They start one a frame and so give M's three attempts time to
    // fail while N5 is still waiting to start.
    const std::vector<std::string> after = {"N1", "N2", "N3", "N4", "N5"};
    std::vector<std::string> dataItems = {"A"};
    dataItems.insert(dataItems.end(), after.begin(), after.end());
    // Set by the first row, through the reference its function captures. It keeps the failed
    // resource at hand during the load and is reset before the bed of that row is destroyed.
    std::shared_ptr<IResource> heldElsewhere;
    struct Row {
        const char* what;
        std::function<void(BundleBed&)> arrange;  // scripts the answers, the data file's included
        const ResourceType* lastType;             // the type of the item that starts last
        const char* lastName;
        bool lastStarts;                          // the last item is requested at all
        bool lateHolder;                          // a second holder joins after the hand-over
        Lines heard;
        // How many entries log.only("critical") must find: 1 in the rows where a fetch finally
        // fails, 0 where the picture arrives but does not decode.
        size_t restarts;
    };
    const Row rows[] = {
        {"at its start: failed already for another holder",
         [&](BundleBed& t) {
             // The other holder's load takes these three first, so the data file's answer may only
             // be scripted after that load has failed.
             for (int i = 0; i < 3; ++i) t.script(transportFailure());
             heldElsewhere = t.manager->loadResource(middleUrl, JSON, Value::null(), {}, {}, false);
             // A failed ASSERT leaves only this function, not the test around it; the loop would
             // still go on to load the bundle.
             ASSERT_TRUE(t.frameUntil([&] { return heldElsewhere->didFail(); }));
             t.script(answer(200, media(Value(jsonItems(dataItems, middle)), jsonEntries(dataItems))));
         },
         &JSON, "N5", false, false, Lines{"early failed"}, 1},
        {"after its start, before the last starts: a fetch that keeps failing",
         [&](BundleBed& t) {
             t.script(answer(200, media(Value(jsonItems(dataItems, middle)), jsonEntries(dataItems))));
             // One failure for each attempt at M, whose request comes right after that of the data
             // file.
             for (int i = 0; i < 3; ++i) t.script(transportFailure());
         },
         &JSON, "N5", false, false, Lines{"early failed"}, 1},
        {"after its start, before the last starts: a picture of the data file that does not decode",
         [&](BundleBed& t) {
             // Orders the start by type: the JSON item, the texture, then four XML items. Pic's
             // bytes are plain text, so it fails in decoding and not in transport, and the XML
             // items provide the frames in which that failure can arrive before X4 starts.
             t.script(answer(200, media(Value(R"({
                 "A.json": {"name": "A", "type": "json"},
                 "images2/Pic.png": {"name": "Pic", "type": "texture"},
                 "X1.xml": {"name": "X1", "type": "xml"}, "X2.xml": {"name": "X2", "type": "xml"},
                 "X3.xml": {"name": "X3", "type": "xml"}, "X4.xml": {"name": "X4", "type": "xml"}})"),
                                        {{"A.json", Value("{}")},
                                         {"images2/Pic.png", Value(ByteArray::fromText("not a picture"))},
                                         {"X1.xml", Value("<a/>")}, {"X2.xml", Value("<a/>")},
                                         {"X3.xml", Value("<a/>")}, {"X4.xml", Value("<a/>")}})));
         },
         &ResourceTypes::xml(), "X4", false, false, Lines{"early failed"}, 0},
        {"after the hand-over: the last item, slow to fail",
         [&](BundleBed& t) {
             t.script(answer(200, media(Value(jsonItems({"A", "B"}, last)), jsonEntries({"A", "B"}))));
             auto slow = transportFailure();
             // Only the first of the three attempts at Z is slow. Those four frames are the gap in
             // which the late holder joins; the other two attempts then fail without added delay.
             slow.delayFrames = 4;
             t.script(slow);
             t.script(transportFailure());
             t.script(transportFailure());
         },
         &JSON, "Z", true, true, Lines{"early failed", "late failed"}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BundleBed t;
        testing::TextureSettings textures{1};
        // Runs before the bundle exists, since the first row needs frames of its own to let the
        // other holder's load fail.
        row.arrange(t);
        auto bundle = t.manager->createResourceBundle("Lobby");
        t.load(bundle, "early");
        if (row.lateHolder) {
            // The last item appears among the requested ones once it has started, which marks the
            // hand-over. One more frame must still bring no answer, or the late holder would be
            // joining a load that had already ended.
            ASSERT_TRUE(t.frameUntil([&] { return bundle->getResource(*row.lastType, row.lastName) != nullptr; }));
            t.frame();
            EXPECT_TRUE(t.answers.empty());
            t.load(bundle, "late");
        }
        ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == row.heard.size(); }));
        // Twenty frames would show an item started after the failure, as well as a second answer
        // to a holder.
        t.frame(20);
        Lines heard;
        // Cuts "early failed @9" down to "early failed", because the frame of the failure differs
        // from row to row.
        for (const auto& answer : t.answers) heard.push_back(answer.substr(0, answer.find(" @")));
        EXPECT_EQ(heard, row.heard);
        EXPECT_EQ(bundle->getResource(*row.lastType, row.lastName) != nullptr, row.lastStarts)
            << "nothing starts after a failure before the hand-over";
        EXPECT_FALSE(bundle->isReady());
        EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
        // Counted per row, as each bed has its own log.
        EXPECT_EQ(t.bed.log.only("critical").size(), row.restarts);
        t.manager->unloadResourceBundle(bundle);
        EXPECT_TRUE(t.consoleLines("ERROR").empty());
        heldElsewhere.reset();
    }
}

TEST(ResourceBundleLoader, a_load_after_a_failed_item_requests_what_is_missing_and_is_ready_with_its_last_item) {
    BundleBed t;
    const std::string middleUrl = "http://cdn.vantrelgames.com/M.json";
    const std::string middle = "\"" + middleUrl + R"(": {"name": "M", "type": "json"})";
    const std::vector<std::string> names = {"A", "N1", "N2", "N3", "N4", "N5"};
    // Kept as text because the same data file is served twice, once for each load.
    const std::string file = media(Value(jsonItems(names, middle)), jsonEntries(names));
    t.script(answer(200, file));
    for (int i = 0; i < 3; ++i) t.script(transportFailure());
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "first");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    EXPECT_EQ(t.answers[0].substr(0, 12), "first failed");
    // Held on to, so the reload can be shown to put a different object under the same name.
    const auto failed = bundle->getJSON("M");
    ASSERT_TRUE(failed && failed->didFail());
    ASSERT_FALSE(bundle->getJSON("N5")) << "the failure came before the last item started";

    // The data file was given back with the failure; the reload fetches it again, and M comes
    // late this time.
    t.script(answer(200, file));
    // The content differs from what the data entries hold, so the check at the end can tell that
    // the new request supplied it.
    auto slow = answer(200, R"({"of": "M, again"})");
    // M starts second and N5 five frames later. A delay of eight frames therefore leaves M loading
    // two frames after N5 has started, which is when the test looks.
    slow.delayFrames = 8;
    t.script(slow);
    t.load(bundle, "second");
    // On this second load N5 starting means every item has been requested, and only M is still
    // open.
    ASSERT_TRUE(t.frameUntil([&] { return bundle->getJSON("N5") != nullptr; }));
    t.frame(2);
    EXPECT_EQ(t.answers.size(), 1u) << "not ready while M is still loading";
    EXPECT_FALSE(bundle->isReady());
    ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == 2; }));
    EXPECT_EQ(t.answers[1].substr(0, 13), "second loaded");
    EXPECT_TRUE(bundle->isReady());
    const auto again = bundle->getJSON("M");
    ASSERT_TRUE(again);
    EXPECT_NE(again, failed) << "the failed resource is replaced under its name";
    EXPECT_TRUE(again->isLoaded());
    EXPECT_EQ(again->data()["of"].asString(), "M, again");
    for (const auto& name : names) {
        const auto item = bundle->getJSON(name);
        ASSERT_TRUE(item && item->isLoaded()) << name;
        // The items before the failure were requested by the first load and the rest by the
        // second. A count of 1 shows that the reload took no second reference on those it already
        // had.
        EXPECT_EQ(item->referenceCount(), 1) << name << " was requested once";
    }
    // The items inside the data file cause no request. M is asked for three times, the last
    // attempt marked "fresh", and the reload begins again with an ordinary request for the data
    // file and for M.
    EXPECT_EQ(t.requests(), (Lines{asset("Amf/Phone/Lobby.amf"), middleUrl, middleUrl, middleUrl + " fresh",
                                   asset("Amf/Phone/Lobby.amf"), middleUrl}));
    t.frame(10);
    EXPECT_EQ(t.answers.size(), 2u);
    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.consoleLines("ERROR").empty());
}

TEST(ResourceBundleLoader, an_entry_whose_conversion_raises_is_reported_and_fails_its_item_and_the_load) {
    BundleBed t;
    // The text for Broken lacks a value after "a":, so the parser raises while the entry is being
    // turned into a resource. A sorts before it and loads normally.
    t.script(answer(200, media(Value(jsonItems({"A", "Broken"})),
                               {{"A.json", Value("{}")}, {"Broken.json", Value("{\n\"a\": ,\n}")}})));
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "holder");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    EXPECT_EQ(t.answers[0].substr(0, 13), "holder failed");
    EXPECT_EQ(t.bed.log.only("uncaught"), (Lines{"uncaught JSON Resource Syntax Error"}));
    EXPECT_FALSE(t.manager->getResource("Broken.json", std::nullopt, JSON)) << "nothing registered for it";
    // Differs from a fetch that fails, which leaves its failed resource in the bundle. Here the
    // error comes before a resource exists, so neither the manager nor the bundle has one to show.
    EXPECT_FALSE(bundle->getJSON("Broken"));
    EXPECT_FALSE(bundle->findItem(JSON, "Broken"));
    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u);
    EXPECT_TRUE(t.consoleLines("ERROR").empty());
}

TEST(ResourceBundleLoader, a_manifest_text_that_is_not_json_is_reported_and_fails_the_load) {
    BundleBed t;
    // The text breaks off after the colon. Unlike a missing or null manifest, which counts as one
    // without items, text that cannot be parsed fails the load.
    t.script(answer(200, media(Value("{\"A.json\": "))));
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "holder");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    EXPECT_EQ(t.answers[0].substr(0, 13), "holder failed");
    ASSERT_EQ(t.bed.errors->reports.size(), 1u);
    const auto& report = t.bed.errors->reports[0];
    EXPECT_EQ(report.name, "ResourceBundle manifest is not JSON");
    // The message may be absent, so it is checked before the lines below read through it.
    ASSERT_TRUE(report.message);
    // Searching backwards from position 0 can only match at the start, so this tests that the
    // message begins with the bundle's name.
    EXPECT_EQ(report.message->rfind("Lobby: ", 0), 0u) << *report.message;
    EXPECT_EQ(report.details["bundle"].asString(), "Lobby");
    EXPECT_EQ(t.manager->numResources(), 0u) << "the data file was given back";
    EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
    EXPECT_FALSE(bundle->isReady());
}

TEST(ResourceBundleLoader, a_release_while_loading_stops_the_load_and_gives_back_exactly_what_it_took) {
    BundleBed t;
    // Items start in the order A, Extra (still loading when the release comes), Z.
    t.script(answer(200, media(Value(jsonItems({"A", "Z"}, kExtra)), jsonEntries({"A", "Z"}))));
    auto slow = answer(200, "{}");
    slow.delayFrames = 4;
    t.script(slow);
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "holder");
    // Stops on the frame that requests Extra. Z would start on the next one, so the release falls
    // between two starts with one item still loading.
    ASSERT_TRUE(t.frameUntil([&] { return bundle->getJSON("Extra") != nullptr; }));
    EXPECT_FALSE(bundle->getJSON("Z"));
    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u) << "the items requested and the data file";
    EXPECT_EQ(t.manager->runningBundleLoads(), 0u);
    // Longer than the four-frame delay of Extra, so its answer would arrive in this time and must
    // find nothing left to act on.
    t.frame(10);
    EXPECT_FALSE(bundle->getJSON("Z")) << "nothing starts after the release";
    EXPECT_EQ(t.manager->numResources(), 0u);
    // The holder hears neither loaded nor failed: a release ends the load silently.
    EXPECT_TRUE(t.answers.empty());
    EXPECT_TRUE(t.consoleLines("ERROR").empty());
}

TEST(ResourceBundleLoader, a_deferred_bundle_answers_its_deferred_holders_then_waits_for_loadNow) {
    BundleBed t;
    t.script(answer(200, media(Value(jsonItems({"A"})), jsonEntries({"A"}))));
    auto bundle = t.manager->createResourceBundle("Lobby");
    // Has to be set before the load, because the loader consults it when the manifest has been
    // read and the items are about to start.
    bundle->setDefer(true);
    t.load(bundle, "holder");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    EXPECT_EQ(t.answers[0].substr(0, 15), "holder deferred");
    EXPECT_TRUE(bundle->findItem(JSON, "A")) << "declared";
    t.frame(5);
    EXPECT_FALSE(bundle->getJSON("A")) << "not started before loadNow";
    bundle->loadNow().dispatch();
    // The second dispatch checks that a repeated signal does no harm: the holder still ends with
    // two answers, one deferred and one loaded.
    bundle->loadNow().dispatch();
    ASSERT_TRUE(t.frameUntil([&] { return t.answers.size() == 2; }));
    EXPECT_EQ(t.answers[1].substr(0, 13), "holder loaded");
    EXPECT_TRUE(bundle->isReady());
}

TEST(ResourceBundleLoader, loose_files_read_a_json_manifest_and_decorate_the_items) {
    BundleBed t;
    // Undoes what the bed switched on, so this test takes the path without data files. The bed's
    // destructor turns it off once more, which changes nothing.
    DeviceProfile::setUseBundles(false);
    // The whole answer is the manifest here, with no "__manifest" entry around it, and the item's
    // content needs a second answer of its own.
    t.script(answer(200, jsonItems({"A"})));
    t.script(answer(200, R"({"a": 1})"));
    auto bundle = t.manager->createResourceBundle("Lobby");
    t.load(bundle, "holder");
    ASSERT_TRUE(t.frameUntil([&] { return !t.answers.empty(); }));
    // Both paths get the asset base, the item's too, unlike an item that a data file lacks and
    // that is requested by its bare key.
    EXPECT_EQ(t.requests(), (Lines{asset("Manifest/Lobby.json"), asset("A.json")}));
    EXPECT_FALSE(bundle->findItem(JSON, "A")->decorate) << "decorated once, then off";
    EXPECT_EQ(bundle->getJSON("A")->data()["a"].asNumber(), 1);
    t.manager->unloadResourceBundle(bundle);
    EXPECT_EQ(t.manager->numResources(), 0u) << "the items and the JSON manifest";
}

}  // namespace
}  // namespace lumi
