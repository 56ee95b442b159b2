/*
 * Checks which manifests the cache step loads by comparing the versions the cache holds with the
 * application version 1.12.33 and the mapped static data version. The application manifest comes
 * first and fills the cache, then the uploaded one updates it, and each is unloaded after use. A
 * failure of the first ends the work but still completes the step. The whole comparison happens
 * only while bundles are in use.
 */
#include "server/processes/LoadResourceCache.h"

#include <gtest/gtest.h>

#include "core/util/DeviceProfile.h"
#include "src/server/support/SessionFlowBed.h"

using namespace lumi;
using namespace lumi::testing;

namespace {

// Sets the static device profile and bundle flag for one scope and puts both back on the way out,
// even when a failed ASSERT leaves the test early.
struct ProfileInForce {
    ProfileInForce(bool bundles) {
        DeviceProfile::setCurrent(&DeviceProfile::DEVICE_PROFILE_PHONE);
        DeviceProfile::setUseBundles(bundles);
    }
    ~ProfileInForce() {
        DeviceProfile::setCurrent(nullptr);
        DeviceProfile::setUseBundles(false);
    }
};

}  // namespace

TEST(LoadResourceCacheTest, each_out_of_date_part_of_the_cache_loads_its_manifest) {
    const char* app = "load Amf/Phone/Manifest.json";
    const char* uploaded = "load Amf/Uploaded/7/Phone/Manifest.json";
    struct Case {
        const char* name;
        std::optional<std::string> cacheVersion, cacheDataVersion;
        bool appManifestLoads;
        Log expected;
    };
    const Case cases[] = {
        {"a fresh start loads both", std::nullopt, std::nullopt, true,
         {app, "cache load", "unload Amf/Phone/Manifest.json", uploaded, "cache update",
          "unload Amf/Uploaded/7/Phone/Manifest.json"}},
        {"another application version", "1.12.32", "7", true,
         {app, "cache load", "unload Amf/Phone/Manifest.json"}},
        {"a version with more parts", "1.12.33.0", "7", true,
         {app, "cache load", "unload Amf/Phone/Manifest.json"}},
        {"another data version", "1.12.33", "6", true,
         {uploaded, "cache update", "unload Amf/Uploaded/7/Phone/Manifest.json"}},
        {"both up to date", "1.12.33", "7", true, {}},
        {"a failing application manifest skips the uploaded one", std::nullopt, std::nullopt, false,
         {app, "unload Amf/Phone/Manifest.json"}},
    };
    ProfileInForce profile(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionFlowBed bed;
        bed.in->mapValue("staticDataVersion", Value("7"));
        bed.cache->setVersion(c.cacheVersion);
        bed.cache->setStaticDataVersion(c.cacheDataVersion);
        // Without content the load fails, which is how the last case gets its failing application
        // manifest. The uploaded manifest is present in every case, so its absence from that log
        // means it was not asked for.
        if (c.appManifestLoads) bed.resources->content["Amf/Phone/Manifest.json"] = SpecStoreFixture::json("{}");
        bed.resources->content["Amf/Uploaded/7/Phone/Manifest.json"] = SpecStoreFixture::json("{}");
        auto step = bed.in->instantiate<LoadResourceCache>();
        bed.layers->layerAddChild("hidden", step);
        bed.frame();
        EXPECT_EQ(bed.log, c.expected);
        EXPECT_TRUE(step->isComplete());
        if (c.appManifestLoads) {
            // A part that loaded takes on the current version, and a part that was up to date
            // keeps it, so both end the same.
            EXPECT_EQ(bed.cache->version(), "1.12.33");
            EXPECT_EQ(bed.cache->staticDataVersion(), "7");
        } else {
            EXPECT_EQ(bed.cache->version(), std::nullopt) << "a failed part stays as it was";
        }
    }
}

TEST(LoadResourceCacheTest, a_missing_or_empty_data_version_is_folder_1_and_without_bundles_nothing_loads) {
    for (const Value& version : {Value(), Value("")}) {
        ProfileInForce profile(true);
        SessionFlowBed bed;
        // An undefined version is left unmapped, while the empty string is mapped; both must lead
        // to folder 1.
        if (!version.isUndefined()) bed.in->mapValue("staticDataVersion", version);
        // Only the application part is marked as current, so the uploaded manifest is the first
        // line of the log.
        bed.cache->setVersion("1.12.33");
        bed.layers->layerAddChild("hidden", bed.in->instantiate<LoadResourceCache>());
        bed.frame();
        ASSERT_FALSE(bed.log.empty());
        EXPECT_EQ(bed.log[0], "load Amf/Uploaded/1/Phone/Manifest.json");
    }
    // The phone profile is still set here, so the bundle flag alone accounts for nothing being
    // loaded.
    ProfileInForce profile(false);
    SessionFlowBed bed;
    auto step = bed.in->instantiate<LoadResourceCache>();
    bed.layers->layerAddChild("hidden", step);
    bed.frame();
    EXPECT_TRUE(bed.log.empty());
    EXPECT_TRUE(step->isComplete());
}
