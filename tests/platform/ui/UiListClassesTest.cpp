/*
 * Checks the scrolling and list classes as a layout reaches them: created by name, configured by
 * property name and operated by operation name. The registry is filled per test, then values go in
 * through set or callOperation and are read back from the typed List. Bad values and indexes must
 * come back as error results and leave the object as it was. Scrolling to a page and showing
 * grouped data depend on later steps, a validation pass for the one and change tracking for the
 * other.
 */
#include "platform/ui/UiListClasses.h"

#include <gtest/gtest.h>

#include "platform/display/DisplayClasses.h"
#include "platform/json/JsonReader.h"
#include "platform/reflect/GeometryClasses.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/text/TextClasses.h"
#include "platform/texture/BitmapFontRegistry.h"
#include "platform/texture/TextureClasses.h"
#include "platform/ui/HierarchicalCollection.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/ui/UiClasses.h"

namespace lumi::ui {
namespace {

class UiListClassesTest : public ::testing::Test {
protected:
    // The same groups as for the plain controls, with the list classes added after them, since
    // their kinds include Control and LayoutGroup from the earlier group.
    void SetUp() override {
        registerGeometryClasses(*registry);
        registerTextureClasses(*registry);
        registerDisplayClasses(*registry);
        registerTextClasses(*registry, std::make_shared<BitmapFontRegistry>());
        registerUiClasses(*registry);
        registerUiListClasses(*registry);
    }
    Value make(const char* name, std::initializer_list<Value> args = {}) {
        auto r = registry->create(kLayoutElements, name, args);
        EXPECT_TRUE(r.ok()) << name << ": " << r.message();
        return r.ok() ? r.value() : Value();
    }
    // Reduces the result to success or failure, so a refused value can be expected as easily as an
    // accepted one. The error text is dropped.
    bool set(const Value& object, const char* property, Value value) {
        return registry->setProperty(object, property, value).ok();
    }
    std::shared_ptr<ReflectRegistry> registry = std::make_shared<ReflectRegistry>();
};

TEST_F(UiListClassesTest, every_scrolling_and_list_class_is_creatable_by_name_and_of_its_kinds) {
    EXPECT_TRUE(registry->problems().empty()) << registry->problems().front();
    for (const char* name : {"control.controls.ScrollContainer", "control.controls.List", "control.controls.ScrollBar",
                             "control.controls.PageIndicator", "control.controls.renderers.DefaultListItemRenderer",
                             "control.controls.renderers.LayoutGroupListItemRenderer", "control.data.ListCollection",
                             "control.data.HierarchicalCollection"}) {
        make(name);
    }
    // A scroll container reports its own class and its bases as kinds. A list shares the scrolling
    // base but is not a ScrollContainer, so code looking for containers by kind will not pick up
    // lists.
    const Value container = make("control.controls.ScrollContainer");
    for (const char* kind : {"control.controls.ScrollContainer", "control.controls.Scroller", "control.controls.Control"})
        EXPECT_TRUE(registry->isKindOf(container, kind)) << kind;
    EXPECT_FALSE(registry->isKindOf(make("control.controls.List"), "control.controls.ScrollContainer"));
    const Value renderer = make("control.controls.renderers.LayoutGroupListItemRenderer");
    // Kinds also cover interfaces: this renderer is both a list item renderer and a LayoutGroup.
    EXPECT_TRUE(registry->isKindOf(renderer, "control.controls.renderers.IListItemRenderer"));
    EXPECT_TRUE(registry->isKindOf(renderer, "control.controls.LayoutGroup"));
    // A renderer that no list has given an item to has index -1, which cannot be confused with the
    // first item, 0.
    EXPECT_EQ(registry->getProperty(renderer, "index").value().asInteger(), -1);
}

TEST_F(UiListClassesTest, a_layouts_settings_reach_the_scroller_and_bad_ones_are_error_results) {
    const Value list = make("control.controls.List");
    EXPECT_TRUE(set(list, "horizontalScrollPolicy", Value("on")));
    EXPECT_TRUE(set(list, "verticalScrollPolicy", Value("off")));
    EXPECT_TRUE(set(list, "scrollBarDisplayMode", Value("fixed")));
    EXPECT_TRUE(set(list, "interactionMode", Value("touchAndScrollBars")));
    EXPECT_TRUE(set(list, "decelerationRate", Value(0.99)));
    EXPECT_TRUE(set(list, "snapToPages", Value(true)));
    EXPECT_TRUE(set(list, "pageWidth", Value(1200)));
    // The curve is given by name and turned into a callable, so throwEase() tests true once the
    // name is known.
    EXPECT_TRUE(set(list, "throwEase", Value("Linear.easeNone")));
    EXPECT_TRUE(set(list, "layout", make("control.layout.HorizontalLayout")));
    auto l = registry->cast<List>(list);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->horizontalScrollPolicy(), ScrollPolicy::On);
    EXPECT_EQ(l->scrollBarDisplayMode(), ScrollBarDisplayMode::Fixed);
    EXPECT_EQ(l->decelerationRate(), 0.99);
    EXPECT_EQ(l->pageWidth(), 1200);
    EXPECT_TRUE(l->throwEase());
    EXPECT_TRUE(l->dataViewPort()->isHorizontal());
    EXPECT_TRUE(set(list, "throwEase", Value("")));
    EXPECT_FALSE(l->throwEase()) << "the default curve again";

    // Three kinds of refusal: an unknown curve name, a layout class a list cannot use, and a word
    // outside the policy's set. Each gives an error result and no exception.
    EXPECT_FALSE(set(list, "throwEase", Value("Wobble.easeOut")));
    EXPECT_FALSE(set(list, "layout", make("control.layout.AnchorLayout")));
    EXPECT_FALSE(set(list, "horizontalScrollPolicy", Value("sometimes")));
    EXPECT_TRUE(l->dataViewPort()->isHorizontal()) << "a refused layout changes nothing";
    const Value layout = make("control.layout.HorizontalLayout");
    // The item width, the list width and the page width set earlier are all 1200, so one item
    // fills one page and page 1 starts at 1200.
    EXPECT_TRUE(set(layout, "typicalItemWidth", Value(1200)));
    EXPECT_TRUE(set(list, "layout", layout));
    EXPECT_TRUE(set(list, "dataProvider", make("control.data.ListCollection", {json::parse("[1, 2, 3]").value})));
    EXPECT_TRUE(set(list, "width", Value(1200)));
    EXPECT_TRUE(set(list, "height", Value(600)));
    // The arguments are horizontal page 1, vertical page 0 and a duration of 0. The request is
    // kept until the layout knows the pages, so the position stays 0 until validate and is then 1
    // x 1200 without an animation.
    EXPECT_TRUE(registry->callOperation(list, "scrollToPageIndex", {Value(1), Value(0), Value(0)}).ok());
    EXPECT_EQ(l->horizontalScrollPosition(), 0) << "the pages are not laid out yet";
    l->validate();
    EXPECT_EQ(l->horizontalScrollPosition(), 1200);
    // No duration is passed here, and the list reports that it is scrolling straight after the
    // call.
    EXPECT_TRUE(registry->callOperation(list, "scrollToPosition", {Value(5), Value(0)}).ok());
    EXPECT_TRUE(l->isScrolling());
}

TEST_F(UiListClassesTest, collections_come_from_a_layouts_data_and_refuse_bad_indexes_by_name) {
    // The array mixes objects and a number, so the collection must take items of differing kinds
    // as they are.
    const Value data = json::parse(R"([{"_type": "Talls"}, {"_type": "Featured"}, 3])").value;
    const Value collection = make("control.data.ListCollection", {data});
    EXPECT_EQ(registry->getProperty(collection, "length").value().asInteger(), 3);
    EXPECT_EQ(registry->callOperation(collection, "getItemAt", {Value(1)}).value()["_type"].asString(), "Featured");
    // With three items the last valid index is 2, so 3 is one past the end. It and -1 are refused,
    // and the length stays 3 because a refused removal takes nothing out.
    EXPECT_FALSE(registry->callOperation(collection, "getItemAt", {Value(3)}).ok());
    EXPECT_FALSE(registry->callOperation(collection, "removeItemAt", {Value(-1)}).ok());
    EXPECT_EQ(registry->getProperty(collection, "length").value().asInteger(), 3);

    const Value list = make("control.controls.List");
    EXPECT_TRUE(set(list, "dataProvider", collection));
    EXPECT_EQ(registry->cast<List>(list)->dataProvider()->length(), 3);

    const Value groups = json::parse(R"([{"children": ["a", "b"]}, {"children": ["c"]}])").value;
    // An item in the tree is addressed by group and then by place in the group: (1, 0) is the
    // first child of the second group, "c". Group 2 does not exist, so asking for its count is an
    // error.
    const Value tree = make("control.data.HierarchicalCollection", {groups});
    EXPECT_EQ(registry->getProperty(tree, "groupCount").value().asInteger(), 2);
    EXPECT_EQ(registry->callOperation(tree, "getItemAt", {Value(1), Value(0)}).value().asString(), "c");
    EXPECT_FALSE(registry->callOperation(tree, "itemCountAt", {Value(2)}).ok());

    // A list holds the groups as one run of items.
    EXPECT_TRUE(set(list, "groupedDataProvider", tree));
    // Two children and one child make a run of three, a, b, c, so index 2 is "c". The group
    // objects themselves are not items.
    auto l = registry->cast<List>(list);
    ASSERT_TRUE(l->dataProvider());
    EXPECT_EQ(l->dataProvider()->length(), 3);
    EXPECT_EQ(l->dataProvider()->getItemAt(2)->asString(), "c");
    // The list follows the tree after it was given: new data with one child shrinks the run to 1
    // without setting the provider again.
    registry->cast<HierarchicalCollection>(tree)->setData(json::parse(R"([{"children": ["d"]}])").value);
    EXPECT_EQ(l->dataProvider()->length(), 1);
    EXPECT_EQ(registry->cast<ListCollection>(collection)->length(), 3) << "the collection given before is left alone";
}

}  // namespace
}  // namespace lumi::ui
