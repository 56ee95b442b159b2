/*
 * Checks a table of computed paths against literal ones. Uploaded paths put their first argument
 * ahead of the profile, and static data without a version falls back to folder 1: "42" gives
 * Amf/Data/42/Data.amf, nullopt gives Amf/Data/1/Data.amf.
 */
#include "resources/util/BundlePaths.h"

#include <gtest/gtest.h>

namespace lumi {
namespace {

TEST(BundlePaths, bundles_and_manifests_live_under_amf_by_profile_and_version) {
    struct Row {
        std::string path, expected;
    } rows[] = {
        {BundlePaths::mediaBundle("Phone", "Lobby"), "Amf/Phone/Lobby.amf"},
        {BundlePaths::uploadedBundle("7", "Tablet", "Lobby"), "Amf/Uploaded/7/Tablet/Lobby.amf"},
        {BundlePaths::staticData("42"), "Amf/Data/42/Data.amf"},
        {BundlePaths::staticData(std::nullopt), "Amf/Data/1/Data.amf"},
        {BundlePaths::staticData(""), "Amf/Data/1/Data.amf"},
        {BundlePaths::manifest("Phone"), "Amf/Phone/Manifest.json"},
        {BundlePaths::uploadedManifest("7", "Phone"), "Amf/Uploaded/7/Phone/Manifest.json"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.path, row.expected);
}

}  // namespace
}  // namespace lumi
