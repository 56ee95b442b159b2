/*
 * Builds display trees from small JSON layouts and checks the objects, their order and properties,
 * and the errors. A layout goes through load(), which gives the root object, its display form, a
 * map from built elements to their definitions, and the parsed data. Textures, atlases and
 * sub-layouts come from the fixture's fake assets, which a test fills before it loads. Hooks that
 * veto or collect elements are set on the builder through a HookScope and act only while that
 * scope lives, so the layout must be loaded inside it.
 */
#include "screen/layout/GameUIBuilder.h"

#include <gtest/gtest.h>

#include "src/screen/layout/LayoutFixture.h"
#include "core/record/Coercion.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/HierarchicalCollection.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/Scale3Textures.h"
#include "platform/ui/Scale9Textures.h"
#include "platform/ui/SliceImage.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/view/DisplayObjectHandler.h"
#include "screen/view/LoadTreeHandler.h"

namespace lumi::test {
namespace {

// The second argument is raw JSON, appended as further members after an empty "customParams". A
// caller may pass "customParams" again; the case with the source "Gone" counts on the later one
// taking effect.
std::string element(std::string_view cls, std::string_view rest = "") {
    std::string s = "{\"cls\": \"" + std::string(cls) + "\", \"customParams\": {}";
    if (!rest.empty()) s += ", " + std::string(rest);
    return s + "}";
}

// Wraps a root element in the envelope that load() reads: the element must stand under "layout".
std::string layoutOf(std::string_view root) { return "{\"version\": 2, \"layout\": " + std::string(root) + "}"; }

using LayoutBuilderTest = LayoutTest;

TEST_F(LayoutBuilderTest, params_are_assigned_by_weight_then_by_name_in_code_unit_order) {
    // The params stand in mixed order to show that their place in the JSON does not count. Three
    // steps in the result go against the alphabet and so come from the weights: height after y,
    // scaleX after width, and rotation after scaleY. Within a weight the names decide, as with
    // height before width.
    const auto r = load(layoutOf(element(
        "test.OrderProbe",
        R"("params": {"width": 100, "x": 5, "alpha": 0.5, "height": 50, "name": "A", "scaleY": 2, "Visible": true,
                      "rotation": 1, "y": 1, "scaleX": 1})")));
    // "Visible" has no property on the probe: it is skipped where it would stand, first.
    EXPECT_EQ(as<OrderProbe>(r.object)->order,
              (std::vector<std::string>{"alpha", "name", "x", "y", "height", "width", "scaleX", "scaleY", "rotation"}));
    // Names compare as UTF-16 code units: a character beyond the basic plane (a surrogate pair)
    // comes before a full-width letter, whose UTF-8 bytes are smaller.
    const auto wide = load(layoutOf(element(
        "test.OrderProbe", "\"params\": {\"\xEF\xBD\x9A\": 1, \"\xF0\x9F\x98\x80\": 1, \"alpha\": 1, \"Z\": 1}")));
    // As code units "Z" is 5A, "a" is 61, the surrogate pair starts with D83D and the full-width
    // letter is FF5A. In UTF-8 the last two start with F0 and EF, which would turn them round.
    EXPECT_EQ(as<OrderProbe>(wide.object)->order,
              (std::vector<std::string>{"Z", "alpha", "\xF0\x9F\x98\x80", "\xEF\xBD\x9A"}));
}

TEST_F(LayoutBuilderTest, the_editors_source_size_replaces_the_params_size_at_the_params_scale) {
    struct Row {
        const char* params;
        const char* customParams;
        double width, height;
    };
    // A quad made 100 x 40.
    for (const Row& row : {Row{R"({"scaleX": 0.5})", R"({"source_width": 64})", 32, 40},
                           Row{R"({"scaleX": 0.5, "width": 80})", R"({"source_width": 64})", 32, 40},
                           Row{R"({"width": 80})", R"({"source_width": 0})", 80, 40},
                           Row{R"({"width": 80})", R"({})", 80, 40},
                           Row{R"({"scaleX": 0.5, "scaleY": 2})", R"({"source_width": 64, "source_height": 30})", 32, 60},
                           Row{R"({"height": 10, "scaleY": 2})", R"({"source_height": 30})", 100, 60}}) {
        const auto r = load(layoutOf(std::string(R"({"cls": "scene.display.Quad", "customParams": )") + row.customParams +
                                     R"(, "constructorParams": [{"value": 100}, {"value": 40}], "params": )" + row.params +
                                     "}"));
        auto quad = as<Quad>(r.object);
        ASSERT_TRUE(quad) << row.customParams;
        EXPECT_DOUBLE_EQ(quad->width(), row.width) << row.params << " " << row.customParams;
        EXPECT_DOUBLE_EQ(quad->height(), row.height) << row.params << " " << row.customParams;
    }
}

TEST_F(LayoutBuilderTest, children_are_built_in_order_and_editor_only_children_are_left_out) {
    // The flag is read as a truth value: true leaves "guide" out, 0 keeps "b". The flag on the
    // root has no effect.
    const auto r = load(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {"forEditor": true},
        "params": {"name": "root"}, "tweenData": {"x": 5},
        "children": [
          {"cls": "scene.display.Sprite", "customParams": {"localizeKey": "k"}, "params": {"name": "a"}},
          {"cls": "scene.display.Sprite", "customParams": {"forEditor": true}, "params": {"name": "guide"}},
          {"cls": "scene.display.Sprite", "customParams": {"forEditor": 0}, "params": {"name": "b"},
           "children": [{"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "c"}}]}]})"));
    auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(r.display);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "root");  // a root marked for the editor is built all the same
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(0)->name(), "a");
    EXPECT_EQ(root->getChildAt(1)->name(), "b");
    // The root, "a", "b" and the nested "c"; a child left out gets no entry.
    EXPECT_EQ(r.params.size(), 4u);
    // The map is keyed by the address of the built object and gives back the JSON definition it
    // was built from.
    EXPECT_EQ(Coercion::toText(r.params.definitionOf(root->getChildAt(1).get())["params"]["name"]), "b");
    // The data is the whole layout with its envelope, not just the root element.
    EXPECT_EQ(r.data["version"].asInteger(), 2);
}

TEST_F(LayoutBuilderTest, a_source_appends_the_sub_layouts_children_shifted_to_the_origin_after_its_own) {
    // The smallest x, 40, and the smallest y, 30, belong to different children, so a shift by the
    // position of one child alone would fail the checks below.
    assets->objects["HelpPages_layout"] = jsonValue(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {},
        "params": {"name": "helpRoot"},
        "children": [
          {"cls": "scene.display.Quad", "customParams": {}, "constructorParams": [{"value": 10}, {"value": 10}],
           "params": {"name": "p1", "x": 40, "y": 70}},
          {"cls": "scene.display.Quad", "customParams": {}, "constructorParams": [{"value": 10}, {"value": 10}],
           "params": {"name": "p2", "x": 100, "y": 30}}]})"));
    const auto r = load(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {"source": "HelpPages"},
        "children": [{"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "own", "x": 7}}]})"));
    auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(r.display);
    // One own child and the two of the sub-layout; its root "helpRoot" is not added itself.
    ASSERT_EQ(root->numChildren(), 3);
    EXPECT_EQ(root->getChildAt(0)->name(), "own");
    EXPECT_EQ(root->getChildAt(0)->x(), 7);  // the own children are not shifted
    // The shift is (-40, -30): p1 moves from (40, 70) to (0, 40), and p2 from (100, 30) to (60,
    // 0).
    EXPECT_EQ(root->getChildAt(1)->name(), "p1");
    EXPECT_EQ(root->getChildAt(1)->x(), 0);
    EXPECT_EQ(root->getChildAt(1)->y(), 40);
    EXPECT_EQ(root->getChildAt(2)->x(), 60);
    EXPECT_EQ(root->getChildAt(2)->y(), 0);
    // The source name is asked for once, with "_layout" added.
    EXPECT_EQ(assets->asked, std::vector<std::string>{"HelpPages_layout"});
    // The sub-layout's elements are in its own build's map.
    EXPECT_EQ(r.params.size(), 2u);
}

TEST_F(LayoutBuilderTest, trimming_shifts_the_roots_children_and_leaves_an_empty_root_alone) {
    // The second argument of load() turns trimming on. The child at (-5, 12) is moved by (5, -12)
    // to the origin, while the root keeps its own x of 9.
    const auto trimmed = load(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {}, "params": {"x": 9},
        "children": [{"cls": "scene.display.Quad", "customParams": {}, "constructorParams": [{"value": 4}, {"value": 4}],
                      "params": {"x": -5, "y": 12}}]})"),
                              true);
    auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(trimmed.display);
    EXPECT_EQ(root->x(), 9);
    EXPECT_EQ(root->getChildAt(0)->x(), 0);
    EXPECT_EQ(root->getChildAt(0)->y(), 0);
    // Without children there is nothing to measure, and trimming must leave the root's position as
    // it was.
    const auto empty = load(layoutOf(element("scene.display.Sprite", R"("params": {"x": 9})")), true);
    EXPECT_EQ(empty.display->x(), 9);
}

TEST_F(LayoutBuilderTest, the_element_hook_sees_tagged_elements_in_post_order_with_sourced_ones_first) {
    // Both the root and the child of the sub-layout carry the tag, so the test can tell where each
    // of them enters the group.
    assets->objects["Part_layout"] = jsonValue(layoutOf(R"({"cls": "scene.display.Sprite",
        "customParams": {"tag": "Row"}, "params": {"name": "partRoot"},
        "children": [{"cls": "scene.display.Sprite", "customParams": {"tag": "Row"}, "params": {"name": "partChild"}}]})"));
    // The test shares both maps with the handler, which fills them during the build; they can be
    // read after the hooks are gone.
    auto groups = std::make_shared<ControlGroups>();
    auto indexes = std::make_shared<ControlGroupIndexes>();
    // Declared outside the block, so that the built tree outlives the hooks and can be checked
    // without them.
    GameUIBuilder::Result r;
    {
        GameUIBuilder::HookScope hooks(*builder, nullptr,
                                       std::make_shared<DisplayObjectHandler>(nullptr, nullptr, groups, indexes));
        r = load(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {},
            "children": [
              {"cls": "scene.display.Sprite", "customParams": {"tag": "Row", "source": "Part"}, "params": {"name": "container"},
               "children": [{"cls": "scene.display.Sprite", "customParams": {"tag": "Row"}, "params": {"name": "child"}}]},
              {"cls": "scene.display.Sprite", "customParams": {"tag": ""}, "params": {"name": "untagged"}},
              {"cls": "scene.display.Sprite", "customParams": {"tag": "Other"}, "params": {"name": "other"}}]})"));
    }
    // Leaving the block must have taken the handler off the builder.
    EXPECT_FALSE(builder->displayObjectHandler());
    std::vector<std::string> names;
    for (const auto& e : (*groups)["Row"]) names.push_back(e->name());
    // An element is reported once its own children and then its sourced ones are done, so
    // "container" comes last. "partRoot" is reported too, although only its children are wanted in
    // the tree.
    EXPECT_EQ(names, (std::vector<std::string>{"child", "partChild", "partRoot", "container"}));
    // "Row" and "Other": the empty tag makes no group.
    EXPECT_EQ(groups->size(), 2u);
    // An element's index is its position in its own group, so "Other" starts at 0 again.
    for (std::size_t i = 0; i < (*groups)["Row"].size(); ++i)
        EXPECT_EQ(indexes->at((*groups)["Row"][i].get()), static_cast<int>(i));
    EXPECT_EQ(indexes->at((*groups)["Other"][0].get()), 0);
}

TEST_F(LayoutBuilderTest, a_variant_the_player_lacks_leaves_out_the_element_its_children_and_its_group) {
    // The tagged child lies inside the element with the variant, so a veto must keep both out of
    // the group.
    const std::string layout = layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {},
        "children": [
          {"cls": "scene.display.Sprite", "customParams": {"variant": "exp.bank_popup.Before", "tag": "Row"},
           "params": {"name": "before"},
           "children": [{"cls": "scene.display.Sprite", "customParams": {"tag": "Row"}, "params": {"name": "inner"}}]},
          {"cls": "scene.display.Sprite", "customParams": {"variant": ""}, "params": {"name": "always"}}]})");
    struct Row {
        std::vector<std::string> tags;
        std::vector<std::string> children;
        std::size_t rowGroup;
    };
    // The player's tag must equal the variant exactly: "After" differs, and "Before.x" only begins
    // with it. An empty variant asks for nothing, so "always" is built in the three rows.
    for (const Row& row : {Row{{"exp.bank_popup.Before"}, {"before", "always"}, 2},
                           Row{{"exp.bank_popup.After", "exp.bank_popup.Before.x"}, {"always"}, 0},
                           Row{{}, {"always"}, 0}}) {
        auto groups = std::make_shared<ControlGroups>();
        // The scope ends with each pass of the loop, so a row never sees the tags of the one
        // before. The handler is given no index map here and still collects the group.
        GameUIBuilder::HookScope hooks(*builder, std::make_shared<LoadTreeHandler>(row.tags),
                                       std::make_shared<DisplayObjectHandler>(nullptr, nullptr, groups, nullptr));
        const auto r = load(layout);
        auto root = std::dynamic_pointer_cast<DisplayObjectContainer>(r.display);
        std::vector<std::string> names;
        for (const auto& c : root->children()) names.push_back(c->name());
        EXPECT_EQ(names, row.children);
        // count() is asked first because operator[] would add an empty group.
        EXPECT_EQ(groups->count("Row") ? (*groups)["Row"].size() : 0u, row.rowGroup);
        // The children of the root, the root itself, and "inner" when "before" was built: 2 + 1 +
        // 1 = 4 in the first row, 1 + 1 = 2 in the others.
        EXPECT_EQ(r.params.size(), row.children.size() + 1 + (row.rowGroup ? 1 : 0));
    }
}

TEST_F(LayoutBuilderTest, a_veto_on_the_root_gives_no_root_and_hooks_end_with_their_scope_even_after_an_error) {
    {
        // An empty tag list denies any variant that is not empty. For the root of a layout this is
        // no error: the result is just empty.
        GameUIBuilder::HookScope hooks(*builder, std::make_shared<LoadTreeHandler>(std::vector<std::string>{}), nullptr);
        const auto r = load(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {"variant": "exp.a.b"}})"));
        EXPECT_TRUE(r.object.isUndefined());
        EXPECT_FALSE(r.display);
        EXPECT_TRUE(r.params.empty());
    }
    try {
        // The scope lies inside the try block, so unwinding destroys it before the handler runs,
        // and the checks below see what its destructor left.
        GameUIBuilder::HookScope hooks(*builder, std::make_shared<LoadTreeHandler>(std::vector<std::string>{}),
                                       std::make_shared<DisplayObjectHandler>(nullptr, nullptr, nullptr, nullptr));
        load(layoutOf(element("no.such.Class")));
    } catch (const Error&) {
    }
    EXPECT_FALSE(builder->loadTreeHandler());
    EXPECT_FALSE(builder->displayObjectHandler());
}

TEST_F(LayoutBuilderTest, constructor_arguments_are_created_or_given_and_refused_ones_fall_back_to_none) {
    struct Row {
        const char* constructorParams;
        std::vector<double> args;
    };
    // A list that no constructor accepts is dropped as a whole, not cut to fit: three values leave
    // no arguments at all, and so does the refused -1. The text "6" is taken as the number 6.
    for (const Row& row : {
             Row{R"([{"value": 5}])", {5}},
             Row{R"([{"value": 5}, {"value": "6"}])", {5, 6}},
             Row{R"([{"value": -1}])", {}},                    // the constructor refuses it
             Row{R"([{"value": 1}, {"value": 2}, {"value": 3}])", {}},  // no form takes three
             Row{R"([{"value": 1}, {"value": 2}, {"value": 3}, {"value": 4}, {"value": 5}, {"value": 6},
                     {"value": 7}, {"value": 8}, {"value": 9}, {"value": 10}])", {}},
             Row{R"([])", {}},
         }) {
        const auto r = load(layoutOf(std::string(R"({"cls": "test.ArgsProbe", "customParams": {}, "constructorParams": )") +
                                     row.constructorParams + "}"));
        auto probe = as<ArgsProbe>(r.object);
        ASSERT_TRUE(probe) << row.constructorParams;
        EXPECT_EQ(probe->args, row.args) << row.constructorParams;
    }
    // A created argument: an image over the texture the lookup gives.
    auto chip = assets->textures["Chip"] = FakeAssets::texture(20, 10);
    const auto image = load(layoutOf(R"({"cls": "scene.display.Image", "customParams": {},
        "constructorParams": [{"cls": "scene.textures.Texture", "textureName": "Chip"}]})"));
    // The pointers must be equal: the image holds the very texture that the lookup gave.
    EXPECT_EQ(as<Image>(image.object)->texture(), chip);
}

TEST_F(LayoutBuilderTest, params_take_created_values_plain_values_and_arrays_as_they_stand) {
    auto chip = assets->textures["Chip"] = FakeAssets::texture(20, 10);
    // "noSuchProperty" holds a plain value and is skipped without an error; a created object for a
    // property that does not exist would stop the build. The "mask" is a definition inside the
    // params, built with its own constructor arguments before it is assigned.
    const auto r = load(layoutOf(R"({"cls": "test.ArgsProbe", "customParams": {}, "params": {
        "noSuchProperty": 4, "alpha": 0.25, "name": "probe",
        "mask": {"cls": "scene.display.Image", "customParams": {},
                 "constructorParams": [{"cls": "scene.textures.Texture", "textureName": "Chip"}]}}})"));
    auto probe = as<ArgsProbe>(r.object);
    ASSERT_TRUE(probe);
    EXPECT_DOUBLE_EQ(probe->alpha(), 0.25);
    auto mask = std::dynamic_pointer_cast<Image>(probe->mask());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->texture(), chip);
}

TEST_F(LayoutBuilderTest, an_array_of_class_objects_is_assigned_as_plain_objects) {
    // Were the entries created, the unknown class would stop the build.
    const Value list = held(R"([{"cls": "game.NoSuch"}, 2])");
    // Checked before the size is read, since a value that is no array gives nothing to
    // dereference.
    ASSERT_TRUE(list.asArray());
    ASSERT_EQ(list.asArray()->size(), 2u);
    EXPECT_EQ(list[0]["cls"].asString(), "game.NoSuch");
}

TEST_F(LayoutBuilderTest, a_custom_component_class_replaces_cls_unless_the_registry_lacks_it) {
    struct Row {
        const char* component;
        const char* expectedClass;
        std::vector<std::string> lines;
    };
    // A registered class takes the place of "cls". An unknown one costs a warning and falls back
    // to "cls", while an empty text and the text "null" count as not set and stay silent.
    for (const Row& row : {Row{R"("scene.display.Sprite3D")", "scene.display.Sprite3D", {}},
                           Row{R"("game.Missing")", "scene.display.Sprite",
                               {"WARNING Class game.Missing can't be instantiated."}},
                           Row{R"("")", "scene.display.Sprite", {}},
                           Row{R"("null")", "scene.display.Sprite", {}}}) {
        // The console is shared by the rows, and each row compares the full list of lines.
        console->lines.clear();
        const auto r = load(layoutOf(std::string(R"({"cls": "scene.display.Sprite", "customParams": {"customComponentClass": )") +
                                     row.component + "}}"));
        EXPECT_EQ(registry.classOf(r.object)->name(), row.expectedClass) << row.component;
        EXPECT_EQ(console->lines, row.lines) << row.component;
    }
}

TEST_F(LayoutBuilderTest, slices_cut_the_texture_by_the_ratios) {
    assets->textures["Bar"] = FakeAssets::texture(200, 40);
    assets->textures["Panel"] = FakeAssets::texture(100, 50);
    struct Row {
        const char* ratios;
        double first, second;
        const char* direction;
    };
    // The ratios apply to the side along the direction: 200 * 0.25 = 50 and 200 * 0.5 = 100 across
    // the width, 40 * 0.25 = 10 and 40 * 0.5 = 20 down the height. Without a third entry the
    // direction is horizontal.
    for (const Row& row : {Row{"[0.25, 0.5]", 50, 100, "horizontal"}, Row{R"([0.25, 0.5, "vertical"])", 10, 20, "vertical"},
                           Row{R"([0.25, 0.5, "horizontal"])", 50, 100, "horizontal"}}) {
        auto slices = registry.cast<ui::Scale3Textures>(held(
            std::string(R"({"cls": "control.textures.Scale3Textures", "textureName": "Bar", "scaleRatio": )") + row.ratios + "}"));
        ASSERT_TRUE(slices) << row.ratios;
        EXPECT_DOUBLE_EQ(slices->firstRegionSize, row.first) << row.ratios;
        EXPECT_DOUBLE_EQ(slices->secondRegionSize, row.second) << row.ratios;
        EXPECT_EQ(slices->direction, row.direction);
    }
    auto nine = registry.cast<ui::Scale9Textures>(
        held(R"({"cls": "control.textures.Scale9Textures", "textureName": "Panel", "scaleRatio": [0.1, 0.2, 0.8, 0.6]})"));
    ASSERT_TRUE(nine);
    // The four ratios are x, y, width and height: 0.1 and 0.8 of the width 100 give 10 and 80, 0.2
    // and 0.6 of the height 50 give 10 and 30.
    EXPECT_EQ(nine->grid, (Rectangle{10, 10, 80, 30}));
    // A missing texture is sliced as the stand-in, and a slice image takes either kind.
    const auto image = load(layoutOf(R"({"cls": "control.controls.SliceImage", "customParams": {},
        "constructorParams": [{"cls": "control.textures.Scale9Textures", "textureName": "Nope",
                               "scaleRatio": [0.5, 0.5, 0, 0]}]})"));
    ASSERT_TRUE(as<ui::SliceImage>(image.object));
    EXPECT_EQ(as<ui::SliceImage>(image.object)->texture(), assets->placeholder);
}

TEST_F(LayoutBuilderTest, resource_objects_resolve_through_the_lookup_without_custom_params) {
    // None of the definitions below has "customParams", which a display element may not lack.
    auto atlas = assets->atlases["Symbols"] = std::make_shared<TextureAtlas>(FakeAssets::texture(8, 8));
    assets->xml["Paytable"] = Value::xml("<rows/>");
    assets->objects["Variables"] = jsonValue(R"({"a": 1})");
    EXPECT_EQ(registry.cast<TextureAtlas>(held(R"({"cls": "scene.textures.TextureAtlas", "textureName": "Symbols"})")), atlas);
    EXPECT_EQ(held(R"({"cls": "XML", "name": "Paytable"})").asXml(), "<rows/>");
    // The extra "tweenData" member does not get in the way of the lookup by name.
    EXPECT_EQ(held(R"({"cls": "Object", "name": "Variables", "tweenData": {}})")["a"].asInteger(), 1);
    EXPECT_EQ(registry.cast<ui::ListCollection>(held(R"({"cls": "control.data.ListCollection", "data": [1, 2, 3]})"))
                  ->length(),
              3);
    EXPECT_EQ(registry
                  .cast<ui::HierarchicalCollection>(
                      held(R"({"cls": "control.data.HierarchicalCollection", "data": [{"children": [1]}]})"))
                  ->groupCount(),
              1);
    // This class name stands for the asset lookup itself, so the pointer must be the fixture's
    // own.
    EXPECT_EQ(registry.cast<IAssetMediator>(held(R"({"cls": "layout.engine.IAssetMediator"})")), assets);
    EXPECT_EQ(registry.cast<Texture>(held(R"({"cls": "scene.textures.Texture", "textureName": "Nope"})")),
              assets->placeholder);
}

TEST_F(LayoutBuilderTest, bad_layouts_stop_the_build_with_an_error_naming_the_element) {
    // A sub-layout gives its children away, so a root that can have none, such as this quad, is
    // refused.
    assets->objects["Plain_layout"] = jsonValue(
        layoutOf(element("scene.display.Quad", R"("constructorParams": [{"value": 1}, {"value": 1}])")));
    // These two source each other, which the builder has to notice from the chain of names it is
    // in.
    assets->objects["Loop_layout"] = jsonValue(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {},
        "children": [{"cls": "scene.display.Sprite", "customParams": {"source": "Back"}}]})"));
    assets->objects["Back_layout"] = jsonValue(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {},
        "children": [{"cls": "scene.display.Sprite", "customParams": {"source": "Loop"}}]})"));
    // The error is only a part to be found in the message, so a row may leave out the path in
    // front or the words at the end.
    struct Row {
        std::string layout;
        std::string error;
    };
    // The path in a message names an element by the "name" in its params, or by its class when it
    // has none, and joins nested ones with " > ": "Outer > Pic > game.Nested" leads from the named
    // root through its child to the unnamed mask.
    for (const Row& row : {
             Row{R"({"version": 1})", "Layout: the layout has no \"layout\" element"},
             Row{layoutOf(R"({"cls": "scene.display.Sprite", "params": {"name": "Bare"}})"),
                 "Layout element Bare: scene.display.Sprite has no \"customParams\""},
             Row{layoutOf(element("game.NoSuch")), "Layout element game.NoSuch: no layout element class game.NoSuch"},
             Row{layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "Outer"},
                 "children": [{"cls": "scene.display.Sprite", "customParams": {}, "params": {"name": "Pic",
                   "mask": {"cls": "game.Nested", "customParams": {}}}}]})"),
                 "Layout element Outer > Pic > game.Nested: no layout element class game.Nested"},
             Row{layoutOf(element("scene.display.Sprite", R"("params": {"name": "S", "nope": {"cls": "scene.display.Sprite", "customParams": {}}})")),
                 "Layout element S: no property \"nope\" for the created scene.display.Sprite"},
             Row{layoutOf(element("test.Unbuildable")), "Layout element test.Unbuildable: cannot construct test.Unbuildable"},
             Row{layoutOf(element("test.OrderProbe", R"("params": {"name": "Atlas",
                 "x": {"cls": "scene.textures.TextureAtlas", "textureName": "Gone"}})")),
                 "Layout element Atlas > scene.textures.TextureAtlas: Atlas Gone not found"},
             Row{layoutOf(element("test.OrderProbe", R"("params": {"x": {"cls": "XML", "name": "Gone"}})")),
                 "Layout element test.OrderProbe > XML: XML Gone not found"},
             Row{layoutOf(element("test.OrderProbe", R"("params": {"x": {"cls": "Object", "name": "Gone"}})")),
                 "Layout element test.OrderProbe > Object: Object Gone not found"},
             Row{layoutOf(element("test.OrderProbe", R"("params": {"x": {"cls": "scene.textures.TextureList", "value": "a"}})")),
                 "> scene.textures.TextureList: the resource class scene.textures.TextureList is not supported"},
             Row{layoutOf(element("scene.display.Sprite", R"("customParams": {"source": "Gone"})")),
                 "sub-layout Gone_layout not found"},
             Row{layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {"source": "Plain"}})"),
                 "the root of sub-layout Plain_layout is not a container"},
             Row{layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {"source": "Loop"}})"),
                 "the sub-layout Loop_layout sources itself: Loop_layout > Back_layout > Loop_layout"},
             Row{layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {}, "children": [4]})"),
                 "an element definition must be an object"},
             Row{layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {}, "params": {"x": "left"}})"),
                 "Layout element scene.display.Sprite: "},
         }) {
        const std::string error = loadError(row.layout);
        EXPECT_NE(error.find(row.error), std::string::npos) << "expected «" << row.error << "», got «" << error << "»";
    }
}

TEST_F(LayoutBuilderTest, a_vetoed_sub_layout_root_stops_the_build) {
    assets->objects["Hidden_layout"] = jsonValue(layoutOf(R"({"cls": "scene.display.Sprite",
        "customParams": {"variant": "exp.x.y"}, "children": []})"));
    // With no tags the variant is denied. At the top of a layout that gives an empty result, but
    // here the sourcing element would miss its children, so it is an error.
    GameUIBuilder::HookScope hooks(*builder, std::make_shared<LoadTreeHandler>(std::vector<std::string>{}), nullptr);
    EXPECT_NE(loadError(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {"source": "Hidden"}})"))
                  .find("the root of sub-layout Hidden_layout was left out"),
              std::string::npos);
}

TEST_F(LayoutBuilderTest, a_layout_given_as_text_is_parsed_and_bad_text_gives_the_parsers_place) {
    // Passes the layout as a text value, so load() has to parse it first.
    const auto r = builder->load(Value(layoutOf(element("scene.display.Sprite"))), false);
    EXPECT_TRUE(r.display);
    const std::string bad = "{\"layout\":\n  {\"cls\": }";
    const auto parsed = json::parse(bad);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error->line, 2u);
    try {
        builder->load(Value(bad), false);
        // Reached only if the bad text was accepted.
        FAIL() << "built";
    } catch (const Error& e) {
        const std::string place = " at offset " + std::to_string(parsed.error->offset) + ", line 2, column " +
                                  std::to_string(parsed.error->column);
        EXPECT_NE(std::string(e.what()).find(parsed.error->message + place), std::string::npos) << e.what();
    }
    // A value that is already an object is handed back as the same object, not a copy.
    const Value object = jsonValue(R"({"a": 1})");
    EXPECT_TRUE(GameUIBuilder::readLayout(object).sameAs(object));
}

TEST_F(LayoutBuilderTest, load_object_builds_one_definition_with_a_fresh_map_and_no_data) {
    // A bare element without the "layout" envelope, which is why the result has no data to show.
    const Value definition = jsonValue(R"({"cls": "scene.display.Sprite", "customParams": {},
        "children": [{"cls": "scene.display.Sprite", "customParams": {}}]})");
    const auto first = builder->loadObject(definition);
    const auto second = builder->loadObject(definition);
    EXPECT_EQ(first.params.size(), 2u);
    // Still 2 and not 4: the second build starts its own map although the definition is the same.
    EXPECT_EQ(second.params.size(), 2u);
    EXPECT_NE(first.display, second.display);
    EXPECT_TRUE(first.data.isUndefined());
}

TEST_F(LayoutBuilderTest, sub_layouts_that_source_one_another_many_times_over_stop_at_the_element_budget) {
    // Each layout sources the next twice: twenty levels would be a million elements.
    for (int i = 0; i < 20; ++i) {
        // L0 to L19 form a chain without a cycle, so the check for layouts that source themselves
        // does not stop it. The doubling does the harm: after 20 steps L20 would be built 2^20 =
        // 1048576 times. The builder has to count elements across nested sub-layouts to stop at
        // 20000.
        const std::string next = "L" + std::to_string(i + 1);
        assets->objects["L" + std::to_string(i) + "_layout"] = jsonValue(layoutOf(
            R"({"cls": "scene.display.Sprite", "customParams": {}, "children": [
                 {"cls": "scene.display.Sprite", "customParams": {"source": ")" + next + R"("}},
                 {"cls": "scene.display.Sprite", "customParams": {"source": ")" + next + R"("}}]})"));
    }
    // The end of the chain exists, so a missing sub-layout cannot be what stops the build.
    assets->objects["L20_layout"] = jsonValue(layoutOf(element("scene.display.Sprite", R"("children": [])")));
    EXPECT_NE(loadError(layoutOf(R"({"cls": "scene.display.Sprite", "customParams": {"source": "L0"}})"))
                  .find("more than 20000 elements in one layout"),
              std::string::npos);
}

}  // namespace
}  // namespace lumi::test
