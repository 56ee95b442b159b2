/*
 * Checks how named layers are stacked on a root view and how child operations are routed to the
 * layer with a given name. The first fixture uses a bare sprite as root and covers the basic
 * rules. The second builds six layers on a laid-out root attached to a stage, so sizes, hit tests
 * and the layer dump can be checked as well. In both, the root view is set before the layers are
 * added, and each test starts with a fresh manager.
 */
#include "core/view/ViewLayerManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/display/DisplayClasses.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/AnchorLayout.h"

namespace lumi {
namespace {

class ViewLayerManagerTest : public ::testing::Test {
protected:
    // The root has to be set first, since the layers become its children. The order of the names
    // is the stacking order, from back to front.
    void SetUp() override {
        layers.setRootView(root);
        for (const char* name : {"hidden", "game", "hud"}) layers.addLayer(name);
    }
    std::shared_ptr<Sprite> named(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        return s;
    }

    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    ViewLayerManager layers;
};

// A layer's name is also the name of its display object, and its child index follows the order of
// adding. A layer is visible unless the second argument says otherwise, and a name already in use
// is refused with an Error.
TEST_F(ViewLayerManagerTest, layers_stack_in_the_order_added) {
    EXPECT_EQ(layers.layerNames(), (std::vector<std::string>{"hidden", "game", "hud"}));
    ASSERT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildAt(0)->name(), "hidden");
    EXPECT_EQ(root->getChildAt(2)->name(), "hud");
    EXPECT_TRUE(layers.getLayer("game")->visible());
    EXPECT_FALSE(layers.addLayer("quiet", false)->visible());
    EXPECT_THROW(layers.addLayer("game"), Error);
}

// The full text is compared for one operation, and for three others just the type of the
// exception. FAIL is reached if the call returns normally, so a missing exception can't pass
// unnoticed.
TEST_F(ViewLayerManagerTest, an_unknown_layer_fails_with_its_name) {
    try {
        layers.layerAddChild("X", named("a"));
        FAIL();
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "BaseView.getLayer - Layer ID: X does not exist.");
    }
    EXPECT_THROW(layers.layerGetChildByName("popup", "a"), Error);
    EXPECT_THROW(layers.layerRemoveChildren("popup"), Error);
    EXPECT_THROW(layers.layerRemoveAllExcept("popup", nullptr), Error);
}

// Looking up a child name that isn't there gives null, whereas an unknown layer throws.
TEST_F(ViewLayerManagerTest, children_are_added_found_and_removed_by_range) {
    for (const char* n : {"a", "b", "c", "d"}) layers.layerAddChild("game", named(n));
    EXPECT_EQ(layers.layerGetChildByName("game", "c")->name(), "c");
    EXPECT_EQ(layers.layerGetChildByName("game", "z"), nullptr);
    // Both ends of the range are included: from a, b, c, d, the range 1 to 2 takes out b and c, so
    // d moves down to index 1.
    layers.layerRemoveChildren("game", 1, 2);
    EXPECT_EQ(layers.getLayer("game")->numChildren(), 2);
    EXPECT_EQ(layers.getLayer("game")->getChildAt(1)->name(), "d");
    layers.layerRemoveChildren("game");
    EXPECT_EQ(layers.getLayer("game")->numChildren(), 0);
    layers.layerRemoveChildren("game");  // empty: nothing to do
}

// The kept child is added second, so the removal has to pass over it by identity and not by
// position.
TEST_F(ViewLayerManagerTest, remove_all_except_keeps_one_and_disposes_the_rest_when_asked) {
    auto keep = named("keep");
    auto other = named("other");
    layers.layerAddChild("hud", other);
    layers.layerAddChild("hud", keep);
    layers.layerRemoveAllExcept("hud", keep.get(), Dispose::Yes);
    EXPECT_EQ(layers.getLayer("hud")->numChildren(), 1);
    EXPECT_TRUE(other->isDisposed());
    EXPECT_FALSE(keep->isDisposed());
}

}  // namespace
}  // namespace lumi

namespace lumi {
namespace {

// The game's six layers on a root view that lays them out by their anchors, as start-up makes
// them.
class GameLayersTest : public ::testing::Test {
protected:
    // The root gets its size and layout and joins the stage before any layer exists. The explicit
    // true for "hidden" matches the default, so that layer is visible in spite of its name.
    void SetUp() override {
        root->setSize(800, 600);
        root->setLayout(std::make_shared<ui::AnchorLayout>());
        stage->addChild(root);
        layers.setRootView(root);
        layers.addLayer("hidden", true);
        for (const char* name : {"game", "hud", "popup", "overlay", "floater"}) layers.addLayer(name);
    }
    std::shared_ptr<Sprite> named(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        return s;
    }
    // Reads the names in child index order, back to front, so a comparison checks both which
    // children are there and how they are stacked.
    std::vector<std::string> namesOn(const char* layer) {
        std::vector<std::string> names;
        for (const auto& child : layers.getLayer(layer)->children()) names.push_back(child->name());
        return names;
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(800, 600);
    std::shared_ptr<ui::LayoutGroup> root = std::make_shared<ui::LayoutGroup>();
    ViewLayerManager layers;
};

// Logs its name when disposed.
class Logged : public Sprite {
public:
    // The log is kept by reference and shared by several sprites, so the vector must outlive any
    // dispose call on them.
    Logged(std::string name, std::vector<std::string>& log) : log_(log) { setName(std::move(name)); }
    // The check and the entry come before the base call, while the sprite still counts as not
    // disposed. A second dispose therefore adds no second entry.
    void dispose() override {
        if (!isDisposed()) log_.push_back(name());
        Sprite::dispose();
    }

private:
    std::vector<std::string>& log_;
};

// A type of this test alone, which registerDisplayClasses doesn't know. The dump test uses it to
// see what is printed for a class without a registered name.
class Badge : public Sprite {};

// The layers must fill the root at its first size and follow it to a new one, which shows that the
// fit isn't fixed when a layer is added.
TEST_F(GameLayersTest, the_six_layers_are_the_roots_children_filling_it_also_after_a_resize) {
    ASSERT_EQ(root->numChildren(), 6);
    const std::vector<std::string> order{"hidden", "game", "hud", "popup", "overlay", "floater"};
    EXPECT_EQ(layers.layerNames(), order);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(root->getChildAt(i)->name(), order[i]);
    for (const auto& size : {std::pair{800.0, 600.0}, std::pair{1024.0, 768.0}}) {
        root->setSize(size.first, size.second);
        // No frame loop runs here, so VALIDATE is dispatched by hand after the size change and
        // before the layers are measured.
        stage->dispatchEventWith(Stage::VALIDATE);
        for (const auto& name : order) {
            auto layer = layers.getLayer(name);
            EXPECT_TRUE(layer->visible()) << name;
            EXPECT_EQ(layer->x(), 0) << name;
            EXPECT_EQ(layer->y(), 0) << name;
            EXPECT_EQ(layer->actualWidth(), size.first) << name;
            EXPECT_EQ(layer->actualHeight(), size.second) << name;
        }
    }
}

// The quads are added to overlay, game and popup in that order, yet the hits come in stacking
// order: overlay, then popup, then game. Had the order of adding counted, the popup quad would
// have been hit first.
TEST_F(GameLayersTest, the_layer_decides_what_covers_what_whatever_the_order_of_adding) {
    auto cover = [](uint32_t color) { return std::make_shared<Quad>(100, 100, color); };
    auto inOverlay = cover(1), inGame = cover(2), inPopup = cover(3);
    layers.layerAddChild("overlay", inOverlay);
    layers.layerAddChild("game", inGame);
    layers.layerAddChild("popup", inPopup);
    // All three quads are 100 by 100 and cover the point 50, 50, so the hit is the topmost one.
    // Removing that one uncovers the next.
    EXPECT_EQ(root->hitTest(Point(50, 50)), inOverlay);
    layers.layerRemoveChild("overlay", inOverlay);
    EXPECT_EQ(root->hitTest(Point(50, 50)), inPopup);
    layers.layerRemoveChild("popup", inPopup);
    EXPECT_EQ(root->hitTest(Point(50, 50)), inGame);
}

// Asking before the box exists gives null without an error, so a caller can use the lookup to test
// for presence. Adding returns the same object that was passed in.
TEST_F(GameLayersTest, a_message_box_is_found_by_name_once_it_is_there) {
    EXPECT_EQ(layers.layerGetChildByName("popup", "MessageBox"), nullptr);
    auto box = named("MessageBox");
    EXPECT_EQ(layers.layerAddChild("popup", box), box);
    EXPECT_EQ(layers.layerGetChildByName("popup", "MessageBox"), box);
}

// The wrong name "popups" differs from a real layer by one letter, so a loose match on names would
// show up here.
TEST_F(GameLayersTest, every_layer_operation_on_a_layer_never_made_fails_and_changes_nothing) {
    auto onGame = named("a");
    layers.layerAddChild("game", onGame);
    auto stray = named("s");
    // The operations that can dispose ask for it, so a call that touched the child before looking
    // up the layer would leave a disposed sprite behind.
    const std::vector<std::pair<const char*, std::function<void()>>> operations{
        {"layerAddChild", [&] { layers.layerAddChild("popups", stray); }},
        {"layerAddChildAt", [&] { layers.layerAddChildAt("popups", stray, 0); }},
        {"layerContains", [&] { layers.layerContains("popups", onGame.get()); }},
        {"layerGetChildAt", [&] { layers.layerGetChildAt("popups", 0); }},
        {"layerGetChildByName", [&] { layers.layerGetChildByName("popups", "a"); }},
        {"layerGetChildIndex", [&] { layers.layerGetChildIndex("popups", onGame.get()); }},
        {"layerRemoveChild", [&] { layers.layerRemoveChild("popups", onGame, Dispose::Yes); }},
        {"layerRemoveChildAt", [&] { layers.layerRemoveChildAt("popups", 0, Dispose::Yes); }},
        {"layerRemoveChildren", [&] { layers.layerRemoveChildren("popups", 0, -1, Dispose::Yes); }},
        {"layerRemoveAllExcept", [&] { layers.layerRemoveAllExcept("popups", nullptr, Dispose::Yes); }},
        {"layerSetChildIndex", [&] { layers.layerSetChildIndex("popups", onGame, 0); }},
        {"layerSortChildren", [&] { layers.layerSortChildren("popups", [](auto&, auto&) { return false; }); }},
        {"layerSwapChildren", [&] { layers.layerSwapChildren("popups", onGame, stray); }},
        {"layerSwapChildrenAt", [&] { layers.layerSwapChildrenAt("popups", 0, 0); }},
    };
    // The state is checked again after each operation, with its label, so a side effect is pinned
    // on the call that caused it. ADD_FAILURE doesn't end the test, so the remaining operations
    // still run.
    for (const auto& [label, operation] : operations) {
        try {
            operation();
            ADD_FAILURE() << label << " did not fail";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "BaseView.getLayer - Layer ID: popups does not exist.") << label;
        }
        EXPECT_EQ(root->numChildren(), 6) << label;
        EXPECT_EQ(onGame->parent(), layers.getLayer("game")) << label;
        EXPECT_FALSE(onGame->isDisposed()) << label;
        EXPECT_EQ(stray->parent(), nullptr) << label;
    }
    EXPECT_FALSE(layers.hasLayer("popups"));
    EXPECT_TRUE(layers.hasLayer("popup"));
}

// With a, restart, c on the layer, keeping restart disposes a and then c. If the child to keep is
// on no layer at all, nothing is spared: a, restart and c are disposed and the layer ends up
// empty.
TEST_F(GameLayersTest, remove_all_except_disposes_the_others_in_index_order) {
    struct Case {
        bool keepIsOnTheLayer;
        std::vector<std::string> disposed;
        std::vector<std::string> left;
    };
    for (const Case& c : {Case{true, {"a", "c"}, {"restart"}}, Case{false, {"a", "restart", "c"}, {}}}) {
        std::vector<std::string> log;
        // The first case leaves restart on the layer, so the second has to clear it before adding
        // its own three children.
        layers.layerRemoveChildren("hidden");
        auto restart = std::make_shared<Logged>("restart", log);
        for (auto child : {std::make_shared<Logged>("a", log), restart, std::make_shared<Logged>("c", log)})
            layers.layerAddChild("hidden", child);
        auto elsewhere = named("elsewhere");
        layers.layerRemoveAllExcept("hidden", c.keepIsOnTheLayer ? restart.get() : elsewhere.get(), Dispose::Yes);
        EXPECT_EQ(log, c.disposed);
        EXPECT_EQ(namesOn("hidden"), c.left);
    }
}

// The range 0 to -1 means from the first child to the last. The children are disposed in index
// order, and the emptied layer remains registered and accepts new children.
TEST_F(GameLayersTest, remove_children_with_the_defaults_empties_a_layer_that_stays_usable) {
    std::vector<std::string> log;
    for (const char* n : {"a", "b", "c"}) layers.layerAddChild("game", std::make_shared<Logged>(n, log));
    layers.layerRemoveChildren("game", 0, -1, Dispose::Yes);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(namesOn("game").empty());
    EXPECT_TRUE(layers.hasLayer("game"));
    layers.layerAddChild("game", named("Lobby"));
    EXPECT_EQ(namesOn("game"), std::vector<std::string>{"Lobby"});
}

// Runs one layer through a chain of changes in which each step starts from the order the previous
// one left, so moving or dropping a step changes the later expectations.
TEST_F(GameLayersTest, the_other_operations_are_the_display_lists_on_the_named_layer) {
    auto a = named("a"), b = named("b"), c = named("c"), inner = named("inner");
    layers.layerAddChild("hud", a);
    EXPECT_EQ(layers.layerAddChildAt("hud", b, 0), b);
    // The layer holds b, a at this point, so inserting c at index 1 pushes a to index 2.
    layers.layerAddChildAt("hud", c, 1);
    c->addChild(inner);
    EXPECT_EQ(namesOn("hud"), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(layers.layerGetChildAt("hud", 2), a);
    EXPECT_EQ(layers.layerGetChildIndex("hud", c.get()), 1);
    // The index counts direct children alone, so inner, a child of c, gives -1. The contains check
    // also looks deeper and finds it, but it doesn't count the layer as part of itself.
    EXPECT_EQ(layers.layerGetChildIndex("hud", inner.get()), -1);
    EXPECT_TRUE(layers.layerContains("hud", a.get()));
    EXPECT_TRUE(layers.layerContains("hud", inner.get()));
    EXPECT_FALSE(layers.layerContains("hud", layers.getLayer("hud").get()));
    EXPECT_FALSE(layers.layerContains("game", a.get()));

    // Setting an index shifts the others along, from b, c, a to a, b, c, while the swaps below
    // exchange two places and leave the third alone.
    layers.layerSetChildIndex("hud", a, 0);
    EXPECT_EQ(namesOn("hud"), (std::vector<std::string>{"a", "b", "c"}));
    layers.layerSwapChildren("hud", a, c);
    EXPECT_EQ(namesOn("hud"), (std::vector<std::string>{"c", "b", "a"}));
    layers.layerSwapChildrenAt("hud", 0, 1);
    EXPECT_EQ(namesOn("hud"), (std::vector<std::string>{"b", "c", "a"}));
    layers.layerSortChildren("hud", [](const DisplayObject& x, const DisplayObject& y) { return x.name() < y.name(); });
    EXPECT_EQ(namesOn("hud"), (std::vector<std::string>{"a", "b", "c"}));

    // Removal returns the removed child and leaves it undisposed by default, so it could be added
    // again. Dispose::Yes still returns the child, but already disposed.
    EXPECT_EQ(layers.layerRemoveChild("hud", b), b);
    EXPECT_FALSE(b->isDisposed());
    EXPECT_EQ(layers.layerRemoveChildAt("hud", 0, Dispose::Yes), a);
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(namesOn("hud"), std::vector<std::string>{"c"});
    // Just c is left at index 0, so index 5 is out of range and throws instead of giving null as a
    // failed name lookup does.
    EXPECT_THROW(layers.layerGetChildAt("hud", 5), Error);
}

// Each layer prints a heading, one line per child and a closing row of dashes, so an empty layer
// is a heading directly followed by dashes.
TEST_F(GameLayersTest, the_dump_lists_each_layer_with_the_classes_of_its_children) {
    ReflectRegistry classes;
    registerDisplayClasses(classes);
    layers.layerAddChild("game", named("Lobby"));
    layers.layerAddChild("game", std::make_shared<Badge>());
    layers.layerAddChild("overlay", std::make_shared<Quad>(1, 1));
    const std::string dashes = "--------------------\n";
    // Registered classes appear under their registry names, such as scene.display.Sprite. Badge
    // isn't registered and falls back to its C++ type name.
    EXPECT_EQ(layers.debugDumpLayers(&classes),
              "Layer - hidden\n" + dashes + "Layer - game\nscene.display.Sprite\nlumi::(anonymous namespace)::Badge\n" +
                  dashes + "Layer - hud\n" + dashes + "Layer - popup\n" + dashes +
                  "Layer - overlay\nscene.display.Quad\n" + dashes + "Layer - floater\n" + dashes);
    // Without a registry, even Sprite is printed under its C++ name.
    EXPECT_NE(layers.debugDumpLayers().find("Layer - game\nlumi::Sprite\n"), std::string::npos);
}

}  // namespace
}  // namespace lumi
