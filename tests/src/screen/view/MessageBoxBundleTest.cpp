// The message box's demo bundle, as the local game server serves it: its layout builds with the
// project's own element classes and holds every control the box looks up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollContainer.h"
#include "src/screen/layout/LayoutFixture.h"

namespace lumi::test {
namespace {

// Reads the whole file into a string. A file that cannot be opened gives an empty string and no
// error here, so it is left to the caller's expectations to notice.
std::string sourceOf(const char* file) {
    std::ifstream in(std::filesystem::path(LUMI_SOURCE_DIR) / "tools/devserver/bundles/MessageBox" / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Depth-first search, a parent before its children and children in index order, so the first match
// wins if a name occurs twice. It descends into nested containers, so the caller need not know
// which group holds a control. `from` must not be null; no match gives null.
std::shared_ptr<DisplayObject> find(const std::shared_ptr<DisplayObject>& from, const std::string& name) {
    if (from->name() == name) return from;
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(from);
    // For an element that is no container the cast gives null, and the loop ends before
    // numChildren() is called.
    for (int i = 0; container && i < container->numChildren(); ++i) {
        if (auto found = find(container->getChildAt(i), name)) return found;
    }
    return nullptr;
}

using MessageBoxBundleTest = LayoutTest;

TEST_F(MessageBoxBundleTest, the_layout_builds_with_every_control_of_the_box) {
    const auto root = as<DisplayObject>(load(sourceOf("MessageBox_layout.json")).object);
    ASSERT_TRUE(root);
    // Comparing with an empty list makes a failure print the lines that were written.
    EXPECT_EQ(console->lines, std::vector<std::string>{}) << "nothing missing or refused";
    for (const char* name : {"TitleLabel", "MessageLabel", "PurchaseLabel", "ChipsLabel"}) {
        // A null from find() stays null through the cast, so this fails for a missing control as
        // well as for one of another class.
        EXPECT_TRUE(std::dynamic_pointer_cast<ui::Label>(find(root, name))) << name;
    }
    for (const char* name : {"MessageButton1", "MessageButton2", "MessageButton3", "CloseButton"}) {
        EXPECT_TRUE(std::dynamic_pointer_cast<ui::Button>(find(root, name))) << name;
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ScrollContainer>(find(root, "MessageScrollContainer")));
    for (const char* name : {"PurchaseLayoutGroup", "Chips"}) {
        EXPECT_TRUE(std::dynamic_pointer_cast<DisplayObjectContainer>(find(root, name))) << name;
    }

    const auto animations = jsonValue(sourceOf("MessageBox_Animation.json"));
    EXPECT_TRUE(animations["OnShow"].asObject());
    EXPECT_TRUE(animations["OnHide"].asObject());
    const auto manifest = jsonValue(sourceOf("__manifest.json"));
    EXPECT_EQ(manifest["MessageBox_layout.json"]["name"].asString(), "MessageBox_layout");
    EXPECT_EQ(manifest["MessageBox_Animation.json"]["name"].asString(), "Animation");
}

}  // namespace
}  // namespace lumi::test
