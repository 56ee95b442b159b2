// The "Animation" resource of every screen bundle the local game server ships: each definition
// parses as the animation engine reads it, so a screen never fails when its own file is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "controls/animations/AnimationTween.h"
#include "platform/value/Object.h"
#include "src/controls/support/AnimationBed.h"

namespace lumi {
namespace {

namespace fs = std::filesystem;
using testing::AnimationBed;
using testing::raised;

std::string text(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(DemoBundleAnimationsTest, every_definition_of_every_bundle_animation_resource_parses) {
    AnimationBed bed;
    int files = 0;
    for (const auto& folder : fs::directory_iterator(fs::path(LUMI_SOURCE_DIR) / "tools/devserver/bundles")) {
        const auto manifest = bed.json(text(folder.path() / "__manifest.json")).asObject();
        if (!manifest) continue;
        for (const auto& [path, entry] : manifest->members()) {
            if (entry["name"].asString().value_or("") != "Animation") continue;
            ++files;
            const auto definitions = bed.json(text(folder.path() / path.str())).asObject();
            ASSERT_TRUE(definitions) << path.str();
            for (const auto& member : definitions->members()) {
                const Value& definition = member.second;
                EXPECT_EQ(raised([&] { AnimationTween(definition, &bed.evaluator); }), "(nothing raised)")
                    << path.str() << ": " << member.first.str();
            }
        }
    }
    EXPECT_GE(files, 3) << "the Loading, Login and MessageBox screens each ship one";
}

}  // namespace
}  // namespace lumi
