/*
 * Exercises a bundle by itself, without a manager or a loader. The tests declare items and
 * dependencies, then play the loader's part by inserting resources and reporting them loaded or
 * failed, and check the threshold, the readiness and the signals that follow. WatchedBundle counts
 * those signals and drives a fake clock, so the thirty-second watchdog runs without real waiting.
 * Time passes only through its wait method, which moves the clock and then polls the timers.
 */
#include "resources/resources/ResourceBundle.h"

#include <gtest/gtest.h>

#include "platform/time/FakeClock.h"
#include "platform/time/WallClockTimers.h"
#include "resources/resources/ResourceServices.h"
#include "resources/resources/ResourceTypes.h"
#include "resources/resources/resourceTypes/JSONResource.h"
#include "resources/resources/resourceTypes/XMLResource.h"
#include "support/RecordingConsole.h"

namespace lumi {
namespace {

using Lines = std::vector<std::string>;

const ResourceType& JSON = ResourceTypes::json();

// A dependency the test makes ready.
class TestDependency : public Dependency {
public:
    explicit TestDependency(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    bool isReady() const override { return ready; }
    BaseSignal& onReady() override { return signal; }
    // The flag is set before the signal goes out, so a listener that asks isReady during the
    // dispatch already gets true.
    void becomeReady() {
        ready = true;
        signal.dispatch();
    }
    bool ready = false;
    BaseSignal signal{"ready"};

private:
    std::string name_;
};

// A resource that has only a url. Nothing loads it; a test hands it to the bundle and says itself
// how it ended.
std::shared_ptr<IResource> jsonResource(std::string url) {
    auto resource = std::make_shared<JSONResource>(std::make_shared<ResourceServices>());
    resource->setUrls({std::move(url)});
    return resource;
}

// The listeners added in the constructor keep a pointer to this object, so it must stay where it
// was created and not be copied or moved.
struct WatchedBundle {
    WatchedBundle() {
        bundle->onLoadComplete().add([this](const ValueList&) { ++completions; });
        bundle->onLoadFailed().add([this](const ValueList&) { ++failures; });
    }
    // The order of these members matters, as they are built from top to bottom: the timers need
    // the clock, and the bundle needs the timers and the console.
    FakeClock clock;
    std::shared_ptr<WallClockTimers> timers = std::make_shared<WallClockTimers>(clock);
    std::shared_ptr<testing::RecordingConsole> console = std::make_shared<testing::RecordingConsole>();
    std::shared_ptr<ResourceBundle> bundle =
        std::make_shared<ResourceBundle>("Lobby", ResourceBundle::Environment{timers, console});
    int completions = 0;
    int failures = 0;

    // Moving the clock alone runs nothing; the poll after it is what lets a due timer fire.
    void wait(int64_t ms) {
        clock.advance(ms);
        timers->poll();
    }
};

TEST(ResourceBundle, counted_items_and_dependencies_not_ready_make_the_threshold_and_readiness_stays) {
    WatchedBundle w;
    ResourceBundle& b = *w.bundle;
    // Counted: normal priority and not deferrable.
    b.addResource("A", "A.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    b.addResource("B", "B.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    // Declared but left out of the count because of its low priority. The next one is left out
    // too: its default arguments make it deferrable.
    b.addResource("Low", "Low.json", JSON, -1, Value::null(), {}, {}, true, "priority_low", false);
    b.addResource("Deferrable", "D.json", JSON);
    b.addResource("A", "Other.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    // An item without a url is not declared at all. With the repeated A ignored as well, four of
    // the six calls leave an item: A, B, Low and Deferrable.
    b.addResource("Empty", "", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    auto ready = std::make_shared<TestDependency>("Ready");
    // Ready before it is added, so it is listed as a dependency but adds nothing to the threshold.
    ready->ready = true;
    auto shared = std::make_shared<TestDependency>("Shared");
    b.addDependency(ready);
    b.addDependency(shared);
    b.addDependency(shared);
    // A, B and Shared make 3. Shared is added twice and counts once.
    EXPECT_EQ(b.onLoadComplete().threshold(), 3);
    EXPECT_EQ(b.countDependenciesNotReady(), 3);
    EXPECT_EQ(b.dependencies().size(), 2u);
    EXPECT_EQ(b.resourceBundleItems().at(JSON.fullName()).size(), 4u);
    EXPECT_EQ(b.findItem(JSON, "A")->url0, "A.json") << "a second declaration under a taken name is ignored";

    // Counts down from 3: A leaves 2, Shared leaves 1, and B brings it to 0 and makes the bundle
    // ready.
    b.onLoaded(jsonResource("A.json"));
    shared->becomeReady();
    EXPECT_FALSE(b.isReady());
    EXPECT_EQ(b.countDependenciesNotReady(), 1);
    b.onLoaded(jsonResource("B.json"));
    EXPECT_TRUE(b.isReady());
    EXPECT_EQ(w.completions, 1);
    EXPECT_EQ(b.countDependenciesNotReady(), 0);
    b.onLoaded(jsonResource("Low.json"));
    EXPECT_EQ(w.completions, 2) << "after the count passed, each dispatch passes";
    // Readiness goes one way only; asking for false leaves a ready bundle ready.
    b.setReady(false);
    EXPECT_TRUE(b.isReady());
}

TEST(ResourceBundle, a_failed_item_is_forgotten_and_lowers_the_threshold_when_it_was_counted) {
    WatchedBundle w;
    ResourceBundle& b = *w.bundle;
    b.addResource("Lobby_layout", "Lobby_layout.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    b.addResource("Extra", "Extra.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    // Declared with the defaults and therefore not counted: the threshold is 2 here, from the two
    // normal items.
    b.addResource("Doc", "Lobby_layout.xml", ResourceTypes::xml());
    auto failed = jsonResource("Lobby_layout.json");
    b.insertResourceItem(JSON, "Lobby_layout", failed);
    b.onFailed(failed);
    EXPECT_EQ(w.failures, 1);
    EXPECT_FALSE(b.findItem(JSON, "Lobby_layout"));
    EXPECT_TRUE(b.findItem(ResourceTypes::xml(), "Doc")) << "the same name under another type stays";
    // Down from 2, since the failed item was one of the two counted.
    EXPECT_EQ(b.onLoadComplete().threshold(), 1);
    EXPECT_EQ(b.getJSON("Lobby_layout"), failed) << "the failed resource stays among the requested ones";
    EXPECT_FALSE(b.isReady());

    b.removeResource(JSON, "Extra");
    // The second removal finds nothing and must not lower the threshold again; it goes from 1 to 0
    // and stays there.
    b.removeResource(JSON, "Extra");
    EXPECT_EQ(b.onLoadComplete().threshold(), 0);
}

TEST(ResourceBundle, requested_resources_keep_the_first_under_a_name_and_the_getters_check_the_type) {
    ResourceBundle b("Lobby");
    auto first = jsonResource("a.json");
    b.insertResourceItem(JSON, "Data", first);
    // Ignored, because the name is taken by a resource that has not failed.
    b.insertResourceItem(JSON, "Data", jsonResource("b.json"));
    EXPECT_EQ(b.getResource(JSON, "Data"), first);
    EXPECT_EQ(b.getJSON("Data"), first);
    // The name exists but under the JSON type, so a getter for another type gives null and not a
    // resource of the wrong class.
    EXPECT_FALSE(b.getXML("Data"));
    EXPECT_FALSE(b.getJSON("Missing"));
    EXPECT_FALSE(b.getDataBundle("Data"));
    EXPECT_EQ(b.getResources().size(), 1u);
}

TEST(ResourceBundle, the_watchdog_reports_what_is_pending_thirty_seconds_after_the_last_declaration) {
    WatchedBundle w;
    ResourceBundle& b = *w.bundle;
    b.addResource("Lobby_layout", "Lobby_layout.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    auto layout = jsonResource("Lobby_layout.json");
    b.insertResourceItem(JSON, "Lobby_layout", layout);
    // Two thirds of the wait pass before the next declaration, which starts the thirty seconds
    // again.
    w.wait(20'000);
    b.addResource("Sounds", "Sounds.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
    b.insertResourceItem(JSON, "Sounds", jsonResource("Sounds.json"));
    b.addDependency(std::make_shared<TestDependency>("Shared"));
    // By now 49,999 ms have passed since the first declaration and 29,999 since the last. Silence
    // here shows that the later one counts.
    w.wait(29'999);
    EXPECT_TRUE(w.console->lines.empty());
    w.wait(1);
    // One report names the requested items that are still open first and the dependencies after
    // them, each on its own line.
    EXPECT_EQ(w.console->lines, (Lines{"TRACE Lobby waiting on:\n\n\tLobby_layout\n\tSounds\n\tShared"}));

    // Nothing pending: nothing written.
    WatchedBundle quiet;
    // Declared with the defaults and never requested, so the full wait ends with nothing to name.
    quiet.bundle->addResource("A", "A.json", JSON);
    quiet.wait(30'000);
    EXPECT_TRUE(quiet.console->lines.empty());
    EXPECT_EQ(quiet.bundle->traceBundleItems(), "");
}

TEST(ResourceBundle, readiness_and_failure_stop_the_watchdog) {
    for (bool fail : {false, true}) {
        WatchedBundle w;
        ResourceBundle& b = *w.bundle;
        b.addResource("A", "A.json", JSON, -1, Value::null(), {}, {}, true, "priority_normal", false);
        auto a = jsonResource("A.json");
        b.insertResourceItem(JSON, "A", a);
        if (fail) {
            // Reports the failure by type and name, without a resource, as is needed when none was
            // ever made.
            b.itemFailed(JSON, "A");
        } else {
            b.onLoaded(a);
        }
        w.wait(60'000);
        EXPECT_TRUE(w.console->lines.empty()) << fail;
        // An empty timer list shows that the watchdog was taken down, not just that it found
        // nothing to say.
        EXPECT_EQ(w.timers->size(), 0u);
    }
}

TEST(ResourceBundle, references_never_go_below_zero) {
    ResourceBundle b("Lobby");
    // Must stay at 0. If it went to -1, the two increments and one decrement below would end at 0
    // instead of 1.
    b.decrementReferenceCount();
    EXPECT_EQ(b.referenceCount(), 0);
    b.incrementReferenceCount();
    b.incrementReferenceCount();
    b.decrementReferenceCount();
    EXPECT_EQ(b.referenceCount(), 1);
    EXPECT_EQ(ResourceBundle::DEFAULT_IMAGE_EXTENSION(), ".webp");
    EXPECT_EQ(b.onLoadComplete().name(), "ResourceBundle_onLoadComplete");
    EXPECT_EQ(b.onLoadFailed().name(), "ResourceBundle_onLoadFailed");
    // Compares addresses: both names lead to one signal object, so a bundle that depends on this
    // one hears the same completion as its holders.
    EXPECT_EQ(&b.onReady(), &b.onLoadComplete());
}

}  // namespace
}  // namespace lumi
