/*
 * Builds buttons and image skins from layout JSON and through the reflection registry, then checks
 * that what was set by name arrives in the typed objects. Values go in through build(), set() or
 * callOperation() and are read back both by name and from the object got with registry.cast. The
 * fixture supplies fake textures, a sound manager and a stats recorder. Sounds and stats write to
 * one list of lines, so a click's effects can be compared together with their order.
 */
#include "controls/util/ControlsButtonClasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/layout/extensions/Button.h"
#include "controls/layout/extensions/ImageSkin.h"
#include "controls/layout/extensions/SimpleButton.h"
#include "controls/layout/extensions/SimpleToggleButton.h"
#include "controls/layout/extensions/ToggleButton.h"
#include "controls/util/ControlsClasses.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/KitReport.h"
#include "screen/view/DisplayObjectHandler.h"
#include "src/controls/support/SoundRecorder.h"
#include "src/controls/support/StatsRecorder.h"
#include "src/screen/layout/LayoutFixture.h"

namespace lumi {
namespace {

using Lines = std::vector<std::string>;

// Layouts make the buttons and the image skin by name and set them up as layouts do.
class ControlsButtonClassesTest : public test::LayoutTest {
protected:
    ControlsButtonClassesTest() {
        // setSink hands back the sink it replaces. It is kept in old and put back by the
        // destructor, as the sink is shared beyond this fixture.
        old = ui::KitReport::setSink([](std::string_view, bool) {});
        // Has to come before any build() or create(), which find the classes by name in this
        // registry.
        registerControlsElements(registry);
        // The two textures differ in width, 40 and 41, and have the same height of 20, which the
        // readjustment check at the end relies on.
        assets->textures["Up"] = test::FakeAssets::texture(40, 20);
        assets->textures["Down"] = test::FakeAssets::texture(41, 20);
    }
    ~ControlsButtonClassesTest() override { ui::KitReport::setSink(std::move(old)); }

    // The root element of a layout, built with the screen's hand-over of services.
    Value build(std::string_view element) {
        // The scope must be open while the layout loads, as its handler passes the sound manager
        // and the stats to the new objects. It closes on return, so objects made by
        // registry.create in a test don't go through it.
        GameUIBuilder::HookScope hooks(*builder, nullptr, std::make_shared<DisplayObjectHandler>(manager, stats, nullptr, nullptr));
        return load("{\"version\": 2, \"layout\": " + std::string(element) + "}").object;
    }
    Value texture(const char* name) { return registry.wrap(assets->textures[name]).value(); }
    void set(const Value& object, const std::string& name, const Value& value) {
        auto result = registry.setProperty(object, name, value);
        EXPECT_TRUE(result.ok()) << name << ": " << result.message();
    }
    Value get(const Value& object, const std::string& name) {
        auto result = registry.getProperty(object, name);
        EXPECT_TRUE(result.ok()) << name << ": " << result.message();
        // A failed read is recorded and gives an empty value, so the test goes on without touching
        // a missing result.
        return result.ok() ? result.value() : Value();
    }

    ui::KitReport::Sink old;
    // Must stay above manager and stats: members are initialised in the order of declaration, and
    // both are made from sounds.
    testing::SoundRecorder sounds;
    std::shared_ptr<MiniSoundManager> manager = sounds.screen("ButtonLayout");
    std::shared_ptr<testing::StatsRecorder> stats = std::make_shared<testing::StatsRecorder>(sounds.lines);
};

TEST_F(ControlsButtonClassesTest, the_classes_stand_in_the_layout_group_with_their_kinds_and_complete_tables) {
    struct Row {
        const char* name;
        std::vector<const char*> kinds;
    } rows[] = {
        {"layout.extensions.Button", {"control.controls.Button", "layout.engine.IPlaysSounds", "layout.engine.IRecordsStats"}},
        {"layout.extensions.ToggleButton",
         {"control.controls.ToggleButton", "layout.engine.IPlaysSounds", "layout.engine.IRecordsStats"}},
        {"layout.extensions.SimpleButton", {"layout.extensions.Button", "layout.engine.IPlaysSounds"}},
        {"layout.extensions.SimpleToggleButton", {"layout.extensions.ToggleButton", "layout.engine.IRecordsStats"}},
        {"layout.extensions.ImageSkin", {"control.skins.ImageSkin"}},
    };
    // Creating each class by its layout name proves that it is registered in the layout group, and
    // each kind listed must be reported as one of its ancestors or interfaces.
    for (const Row& r : rows) {
        auto made = registry.create(kLayoutElements, r.name);
        ASSERT_TRUE(made.ok()) << r.name << ": " << made.message();
        for (const char* kind : r.kinds) EXPECT_TRUE(registry.isKindOf(made.value(), kind)) << r.name << " is a " << kind;
    }
    // The toggle button descends from the kit's toggle button and not from the layout's own
    // button, so code that looks for the latter won't find it.
    EXPECT_FALSE(registry.isKindOf(registry.create(kLayoutElements, "layout.extensions.ToggleButton").value(),
                                   "layout.extensions.Button"));
    // The registry collects the problems of its tables, and each one becomes a separate failure
    // that shows its text.
    for (const std::string& problem : registry.problems()) ADD_FAILURE() << problem;
}

TEST_F(ControlsButtonClassesTest, a_layout_button_gets_the_screens_services_and_its_feedback_settings) {
    const Value made = build(R"({"cls": "layout.extensions.SimpleButton", "customParams": {},
        "params": {"clickSound": "Bell", "sampleRate": 0.5,
                   "counter": {"cls": "controller.Counter", "customParams": {}, "params": {"category": "Lobby", "action": "buy"}},
                   "labelFactoryObject": {"cls": "layout.extensions.BitmapFontTextRendererFactory", "customParams": {}},
                   "defaultTexture": {"cls": "scene.textures.Texture", "textureName": "Up"},
                   "downTexture": {"cls": "scene.textures.Texture", "textureName": "Down"},
                   "hFlip": true, "blendMode": "add"}})");
    auto button = registry.cast<SimpleButton>(made);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->soundManager(), manager);
    EXPECT_EQ(button->statsController(), stats);
    // Same object, not an equal one: the texture named in the layout is looked up in the fake
    // assets and passed on unchanged.
    EXPECT_EQ(button->skin()->defaultTexture(), assets->textures["Up"]);
    EXPECT_EQ(button->skin()->getTextureForState("down"), assets->textures["Down"]);
    EXPECT_TRUE(button->skin()->hFlip());
    EXPECT_EQ(button->skin()->blendMode(), BlendMode::Add);
    EXPECT_EQ(get(made, "blendMode").asString(), "add");
    // The first pair of brackets gets the factory, the second runs it. The cast is empty if it
    // makes another kind of renderer.
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::BitmapFontTextRenderer>(button->labelFactory()()));
    button->click();
    // One click loads the sound first and then records the counter. The category and action come
    // from the nested counter object and the rate from sampleRate.
    EXPECT_EQ(sounds.lines, (Lines{"load Bell", "stat Lobby/buy value=1 time=0 first=0 rate=0.5"}));

    // A layout silences a button with null, and clears its counter.
    sounds.lines.clear();
    set(made, "clickSound", Value::null());
    EXPECT_TRUE(get(made, "clickSound").isNull());
    set(made, "counter", Value::null());
    // Clicks again by name with both settings gone. The list was emptied before, so even one line
    // would show that something still reacts.
    registry.callOperation(made, "click", {});
    EXPECT_TRUE(sounds.lines.empty());

    // A counter's parts by name; the type counts unless given.
    const Value counter = registry.create(kLayoutElements, "controller.Counter", {Value("Slots"), Value("spin")}).value();
    EXPECT_EQ(get(counter, "type").asString(), "counter");
    set(counter, "label", Value("fast"));
    EXPECT_EQ(registry.cast<Counter>(counter)->label, "fast");
    set(counter, "label", Value::null());
    // The label is optional, and null takes it away and doesn't store an empty text.
    EXPECT_FALSE(registry.cast<Counter>(counter)->label);
}

TEST_F(ControlsButtonClassesTest, the_skins_state_properties_map_to_the_kits_eight_states) {
    // Property names are built from these: "upAndSelected" leads to "upAndSelectedStateTexture"
    // and "upAndSelectedStateColor".
    const char* states[] = {"up",          "down",           "hover",           "disabled",
                            "upAndSelected", "downAndSelected", "hoverAndSelected", "disabledAndSelected"};
    const Value made = build(R"({"cls": "layout.extensions.ImageSkin", "customParams": {},
        "constructorParams": [{"cls": "scene.textures.Texture", "textureName": "Up"}], "params": {"vFlip": true}})");
    auto skin = registry.cast<ImageSkin>(made);
    ASSERT_TRUE(skin);
    EXPECT_TRUE(skin->vFlip());
    // Raised before each use, so each state gets its own colour, from 0x100001 for "up" to
    // 0x100008 for "disabledAndSelected". A property wired to the wrong state would then show a
    // wrong number.
    uint32_t colour = 0x100000;
    for (const char* state : states) {
        const std::string s = state;
        set(made, s + "StateTexture", texture("Down"));
        // The skin was built with "Up" as its default, so getting "Down" proves that the state's
        // own texture was set and not the fallback found.
        EXPECT_EQ(skin->getTextureForState(state), assets->textures["Down"]) << state;
        EXPECT_EQ(registry.cast<Texture>(get(made, s + "StateTexture")), assets->textures["Down"]) << state;
        set(made, s + "StateColor", Value(static_cast<double>(++colour)));
        EXPECT_EQ(skin->getColorForState(state), colour) << state;
        EXPECT_EQ(get(made, s + "StateColor").asNumber(), colour) << state;
        set(made, s + "StateColor", Value(static_cast<double>(0xFFFFFF)));
        // The qualified call asks the base class directly, where a missing colour is visible as
        // such. The layout's skin reports white in that case, as the check for "hover" below
        // shows.
        EXPECT_FALSE(skin->ui::ImageSkin::getColorForState(state)) << state << ": white removes the colour";
    }
    registry.callOperation(made, "setColorForState", {Value("down"), Value(0x00FF00)});
    EXPECT_EQ(registry.callOperation(made, "getColorForState", {Value("down")}).value().asNumber(), 0x00FF00);
    // The loop has removed the colour of "hover", so it answers white, while "down" keeps the
    // green just set.
    EXPECT_EQ(registry.callOperation(made, "getColorForState", {Value("hover")}).value().asNumber(), 0xFFFFFF);
    // A wrong pivot on purpose. The skin is flipped vertically, so readjusting must replace the 3
    // with the texture's height of 20.
    skin->setPivotY(3);
    registry.callOperation(made, "readjustSize", {});
    EXPECT_EQ(skin->pivotY(), 20) << "the flip layout after the kit's readjustment";
}

}  // namespace
}  // namespace lumi
