/*
 * Checks how the static data bundle reaches the spec store and what happens when it cannot be
 * loaded. The step picks the folder from the mapped version, loads the bundle, fills the store,
 * unloads the bundle and counts one funnel event. A failed load leaves the step open and is tried
 * again after a pause that the test runs down on the bed's clock.
 */
#include "server/processes/LoadStaticData.h"

#include <gtest/gtest.h>

#include "server/dataModel/spec/GameSettings.h"
#include "server/dataModel/spec/StartupData.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Holds one spec and a "__manifest" entry but no slot machines, so the startup data built from it
// has an empty slot list.
Value bundle() {
    return SpecStoreFixture::json(R"({"index": {
        "__manifest": {"_type": "x.GameSettings", "id": 99},
        "GameSettings.json": {"_type": "com.server.spec.GameSettings", "id": 1, "tournamentLockedLevel": 8}
    }})");
}

}  // namespace

TEST(LoadStaticDataTest, the_bundle_of_the_named_version_fills_the_store_and_counts_its_funnel) {
    for (const char* named : {"77", "", "<none>"}) {
        SCOPED_TRACE(named);
        SessionFlowBed bed;
        // An empty version and an unmapped one both fall back to folder 1.
        const std::string folder = std::string(named) == "77" ? "77" : "1";
        if (std::string(named) != "<none>") bed.in->mapValue("staticDataVersion", Value(named));
        bed.resources->content["Amf/Data/" + folder + "/Data.amf"] = bundle();
        auto step = bed.in->instantiate<LoadStaticData>();
        bed.layers->layerAddChild("hidden", step);
        bed.frame();

        EXPECT_EQ(bed.log, (Log{"load Amf/Data/" + folder + "/Data.amf", "unload Amf/Data/" + folder + "/Data.amf"}));
        EXPECT_TRUE(step->isComplete());
        auto settings = bed.specs.specs.getSpecAs<GameSettings>("GameSettings", 1);
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->tournamentLockedLevel, 8);
        auto startup = bed.specs.specs.startupData().asHost<StartupData>();
        ASSERT_TRUE(startup);
        EXPECT_TRUE(startup->slotSpecs.empty());
        EXPECT_EQ(PreloaderProgressTracker::instance().currentProgress(), 1);
        ASSERT_EQ(bed.stats->events.size(), 1u);
        EXPECT_EQ(bed.stats->events[0].counter, Counter("Load", "funnel", "static_data", std::nullopt, "timer"));
        EXPECT_EQ(bed.stats->events[0].value, 4321);
        EXPECT_EQ(bed.stats->events[0].sampleRate, 1);
    }
}

TEST(LoadStaticDataTest, a_failing_bundle_is_tried_again_after_a_growing_pause_and_the_step_waits_for_it) {
    SessionFlowBed bed;
    auto step = bed.in->instantiate<LoadStaticData>();
    bed.layers->layerAddChild("hidden", step);
    bed.frame();
    ASSERT_EQ(step->attempts(), 1);

    // Pauses of 0.5 s doubling, no further than 30 s.
    const int64_t pauses[] = {500, 1000, 2000, 4000, 8000, 16000, 30000, 30000};
    // The step has already tried once in its first frame. Each round then adds one attempt: the
    // seventh pause would double from 16000 to 32000 and is cut to 30000.
    int attempts = 1;
    for (int64_t pause : pauses) {
        SCOPED_TRACE(pause);
        // Stops one millisecond short and runs extra frames, so a retry driven by frames instead
        // of time would show up.
        bed.advance(pause - 1);
        bed.frames(5);
        EXPECT_EQ(step->attempts(), attempts) << "not before the pause is over";
        bed.advance(1);
        EXPECT_EQ(step->attempts(), ++attempts);
        EXPECT_FALSE(step->isComplete());
    }

    // The bundle appears while the step is in another 30-second pause, and the attempt at its end
    // completes the step.
    bed.resources->content["Amf/Data/1/Data.amf"] = bundle();
    bed.advance(30000);
    EXPECT_TRUE(step->isComplete());
    EXPECT_TRUE(bed.specs.specs.isReady());
}
