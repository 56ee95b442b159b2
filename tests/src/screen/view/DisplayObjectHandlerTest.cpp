/*
 * Drives DisplayObjectHandler::onCreate directly, without loading a layout. The fixture's make()
 * builds an element through the reflection registry and records its definition in the element map,
 * which is where the handler finds an element's customParams. One test follows the collaborators
 * into an element that accepts them, the other follows the "tag" into the shared group and index
 * maps.
 */
#include "screen/view/DisplayObjectHandler.h"

#include <gtest/gtest.h>

#include "platform/display/DisplayClasses.h"
#include "platform/display/Sprite.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/TextureClasses.h"
#include "platform/json/JsonReader.h"
#include "screen/layout/IPlaysSounds.h"
#include "screen/layout/IRecordsStats.h"
#include "screen/layout/LayoutElementMap.h"
#include "src/screen/view/QuietStats.h"

namespace lumi {
namespace {

using test::QuietStats;

// A button-like element that takes both collaborators and says whether it was handed them.
class ClickProbe : public Sprite, public IPlaysSounds, public IRecordsStats {
public:
    std::shared_ptr<MiniSoundManager> soundManager() const override { return sounds; }
    void setSoundManager(std::shared_ptr<MiniSoundManager> manager) override {
        sounds = std::move(manager);
        // The flag is needed because a null manager leaves `sounds` just as it was before the
        // call.
        soundsHanded = true;
    }
    std::shared_ptr<IStatsController> statsController() const override { return stats; }
    void setStatsController(std::shared_ptr<IStatsController> controller) override { stats = std::move(controller); }

    std::shared_ptr<MiniSoundManager> sounds;
    bool soundsHanded = false;
    std::shared_ptr<IStatsController> stats;
};

class DisplayObjectHandlerTest : public ::testing::Test {
protected:
    DisplayObjectHandlerTest() {
        registerTextureClasses(registry);
        registerDisplayClasses(registry);
        // Registered in the same group that make() creates from, so the probe is built and cast
        // like the stock classes.
        registry.add(ReflectClassBuilder<ClickProbe>("test.ClickProbe").group(kLayoutElements).extends<Sprite>().constructor<>());
    }

    // An element made as the builder makes it, recorded with its definition.
    Value make(const char* cls, const char* definition) {
        Value element = registry.create(kLayoutElements, cls).value();
        map.add(element, registry.cast<DisplayObject>(element), json::parse(definition).value);
        return element;
    }

    ReflectRegistry registry;
    LayoutElementMap map;
};

TEST_F(DisplayObjectHandlerTest, elements_that_take_collaborators_get_the_handlers_even_when_they_are_none) {
    auto stats = std::make_shared<QuietStats>();
    DisplayObjectHandler withStats(nullptr, stats, nullptr, nullptr);
    const Value button = make("test.ClickProbe", R"({"customParams": {}})");
    withStats.onCreate(button, map);
    auto probe = registry.cast<ClickProbe>(button);
    // The handler was given a null sound manager, yet the setter still has to be called.
    EXPECT_TRUE(probe->soundsHanded);
    EXPECT_EQ(probe->stats, stats);

    DisplayObjectHandler withNone(nullptr, nullptr, nullptr, nullptr);
    withNone.onCreate(button, map);
    // The same element goes through a handler without statistics, so the earlier controller must
    // be overwritten with null, not kept.
    EXPECT_EQ(probe->stats, nullptr);
}

TEST_F(DisplayObjectHandlerTest, tagged_elements_join_their_group_in_call_order_with_their_index) {
    auto groups = std::make_shared<ControlGroups>();
    auto indexes = std::make_shared<ControlGroupIndexes>();
    DisplayObjectHandler handler(nullptr, nullptr, groups, indexes);
    const Value a = make("scene.display.Sprite", R"({"customParams": {"tag": "Row"}})");
    const Value b = make("scene.display.Sprite", R"({"customParams": {"tag": "Row"}})");
    // A tag that is a number and not text puts the element in no group.
    const Value untagged = make("scene.display.Sprite", R"({"customParams": {"tag": 5}})");
    const Value stranger = registry.create(kLayoutElements, "scene.display.Sprite").value();  // not in the map
    // b goes first on purpose: it gets index 0 and a index 1, so the order follows the calls and
    // not the order of creation.
    for (const Value& e : {b, untagged, a, stranger}) handler.onCreate(e, map);
    ASSERT_EQ(groups->size(), 1u);
    const auto& row = (*groups)["Row"];
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row[0], registry.cast<DisplayObject>(b));
    EXPECT_EQ(row[1], registry.cast<DisplayObject>(a));
    EXPECT_EQ(indexes->at(row[1].get()), 1);
    // Two entries, for a and b: the untagged element and the one outside the map got no index.
    EXPECT_EQ(indexes->size(), 2u);
}

}  // namespace
}  // namespace lumi
