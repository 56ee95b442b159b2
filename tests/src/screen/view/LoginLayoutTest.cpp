// The login screen's own bundle, as the local game server serves it: its layout builds with
// the kit's classes and holds the controls the screen's mediator works with.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"
#include "src/screen/layout/LayoutFixture.h"

namespace lumi::test {
namespace {

std::string bundleFile(const std::string& name) {
    std::ifstream in(std::string(LUMI_SOURCE_DIR) + "/tools/devserver/bundles/Login/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

using LoginLayoutTest = LayoutTest;

TEST_F(LoginLayoutTest, the_layout_holds_both_buttons_the_seed_input_in_its_group_and_the_version_label) {
    const auto built = load(bundleFile("Login_layout.json"));
    auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(built.display);
    ASSERT_TRUE(root);
    for (const char* name : {"facebookConnectButton", "guest"}) {
        EXPECT_TRUE(std::dynamic_pointer_cast<ui::Button>(root->getChildByName(name))) << name;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::Label>(root->getChildByName("VersionNumber")));
    auto group = std::dynamic_pointer_cast<DisplayObjectContainer>(root->getChildByName("GuestInput"));
    ASSERT_TRUE(group);
    auto seed = group->getChildByName("seed");
    ASSERT_TRUE(std::dynamic_pointer_cast<ui::TextInput>(seed));
    // Found by its tag from the screen, although it sits inside the group.
    EXPECT_EQ(built.params.definitionOf(seed.get())["customParams"]["tag"].asString().value_or(""), "seed");
    EXPECT_TRUE(console->lines.empty()) << console->lines.front();
}

TEST_F(LoginLayoutTest, the_bundle_lists_its_layout_and_the_animation_that_plays_on_show) {
    const Value manifest = jsonValue(bundleFile("__manifest.json"));
    EXPECT_EQ(manifest["Login_layout.json"]["name"].asString().value_or(""), "Login_layout");
    EXPECT_EQ(manifest["Login_Animation.json"]["name"].asString().value_or(""), "Animation");
    EXPECT_TRUE(jsonValue(bundleFile("Login_Animation.json"))["OnShow"].asObject());
}

}  // namespace
}  // namespace lumi::test
