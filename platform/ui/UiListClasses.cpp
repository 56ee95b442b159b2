/*
 * Describes the scrolling controls, the list, its item renderers and its two collections to a
 * ReflectRegistry, so that layout files and data can create them and reach their members by name.
 * Each add call hands over one finished description, and Scroller goes in ahead of ScrollContainer
 * and List, which extend it. Text values for enum properties come from the choice tables through
 * the reflectChoices overloads. The small helpers turn the empty or failed results of the C++
 * classes into thrown errors, so a caller by name sees either a value or an Error. Control,
 * Button, LayoutGroup and Layout are used here as bases or property types but are not described
 * here.
 */
#include "platform/ui/UiListClasses.h"

#include <memory>
#include <optional>
#include <string>

#include "platform/error/Error.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/HierarchicalCollection.h"
#include "platform/ui/LayoutGroupListItemRenderer.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/List.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/PageIndicator.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/ScrollContainer.h"
#include "platform/value/Array.h"

namespace lumi::ui {
namespace {

// Each row pairs the text used in data with the enum value widened to long long, so "off" stands
// for ScrollPolicy::Off. The tables live at namespace scope because reflectChoices returns spans
// over them, which would dangle over a local array.
constexpr ReflectChoice kPolicies[] = {{"auto", static_cast<long long>(ScrollPolicy::Auto)},
                                       {"on", static_cast<long long>(ScrollPolicy::On)},
                                       {"off", static_cast<long long>(ScrollPolicy::Off)}};
constexpr ReflectChoice kInteractions[] = {
    {"touch", static_cast<long long>(ScrollInteractionMode::Touch)},
    {"touchAndScrollBars", static_cast<long long>(ScrollInteractionMode::TouchAndScrollBars)}};
constexpr ReflectChoice kBarModes[] = {{"none", static_cast<long long>(ScrollBarDisplayMode::None)},
                                       {"floating", static_cast<long long>(ScrollBarDisplayMode::Floating)},
                                       {"fixed", static_cast<long long>(ScrollBarDisplayMode::Fixed)}};
constexpr ReflectChoice kDirections[] = {{"horizontal", static_cast<long long>(Direction::Horizontal)},
                                         {"vertical", static_cast<long long>(Direction::Vertical)}};

// Collection edits by name: a refused edit is an error result for whoever asked.
void check(const CollectionResult& r) {
    // A result that tests false carries its own message, which is passed on unchanged. Every
    // refusal becomes a RangeError, whichever edit caused it. On success nothing is returned, so
    // the edits wrapped in this give their caller no value.
    if (!r) throw Error(r.error(), 0, "RangeError");
}

// Only an empty optional counts as out of range. An item that is itself a null Value is present,
// so it is returned and does not throw.
Value itemOrError(std::optional<Value> item) {
    if (!item) throw Error("The index is out of range", 0, "RangeError");
    return *item;
}

Value arrayOf(const std::vector<Value>& items) { return Value(Array::make(items)); }

}  // namespace

// These four overloads are told apart by pointer type alone. The parameter is unnamed and never
// read, so a null pointer of the right type is enough to pick a table. They stand outside the
// unnamed namespace so that code in other source files can link to them.
std::span<const ReflectChoice> reflectChoices(const ScrollPolicy*) { return kPolicies; }
std::span<const ReflectChoice> reflectChoices(const ScrollInteractionMode*) { return kInteractions; }
std::span<const ReflectChoice> reflectChoices(const ScrollBarDisplayMode*) { return kBarModes; }
std::span<const ReflectChoice> reflectChoices(const Direction*) { return kDirections; }

void registerUiListClasses(ReflectRegistry& registry) {
    using S = Scroller;
    using Duration = std::optional<double>;
    // Scroller gets neither a group nor a constructor here, unlike ScrollContainer and List; it
    // supplies the members those two share. Page indexes, page counts and the maximum positions
    // can only be read, so a caller moves the content by setting a scroll position or through the
    // scrollTo operations. Their last argument is an optional duration, handed on as it came, even
    // when empty.
    registry.add(
        ReflectClassBuilder<S>("control.controls.Scroller")
            .extends<Control>()
            .property("horizontalScrollPolicy", &S::horizontalScrollPolicy, &S::setHorizontalScrollPolicy)
            .property("verticalScrollPolicy", &S::verticalScrollPolicy, &S::setVerticalScrollPolicy)
            .property("interactionMode", &S::interactionMode, &S::setInteractionMode)
            .property("scrollBarDisplayMode", &S::scrollBarDisplayMode, &S::setScrollBarDisplayMode)
            .property("clipContent", &S::clipContent, &S::setClipContent)
            .property("hasElasticEdges", &S::hasElasticEdges, &S::setHasElasticEdges)
            .property("decelerationRate", &S::decelerationRate, &S::setDecelerationRate)
            .writeOnly<std::string>("throwEase",
                                    [](S& s, const std::string& name) {
                                        // The empty name is handled before the lookup and means
                                        // going back to the scroller's own default, so it never
                                        // ends in the error below.
                                        if (name.empty()) {
                                            s.resetThrowEase();
                                            return;
                                        }
                                        auto ease = Ease::find(name);
                                        // Throwing before setThrowEase leaves the current curve in
                                        // place when the name is unknown.
                                        if (!ease) throw Error("No easing curve is named \"" + name + "\"", 0, "ArgumentError");
                                        s.setThrowEase(*ease);
                                    })
            .property("minimumDragDistance", &S::minimumDragDistance, &S::setMinimumDragDistance)
            .property("snapToPages", &S::snapToPages, &S::setSnapToPages)
            .property("pageWidth", &S::pageWidth, &S::setPageWidth)
            .property("pageHeight", &S::pageHeight, &S::setPageHeight)
            .property("pageThrowDuration", &S::pageThrowDuration, &S::setPageThrowDuration)
            .property("horizontalScrollPosition", &S::horizontalScrollPosition, &S::setHorizontalScrollPosition)
            .property("verticalScrollPosition", &S::verticalScrollPosition, &S::setVerticalScrollPosition)
            .property("minHorizontalScrollPosition", &S::minHorizontalScrollPosition, &S::setMinHorizontalScrollPosition)
            .property("minVerticalScrollPosition", &S::minVerticalScrollPosition, &S::setMinVerticalScrollPosition)
            .readOnly("maxHorizontalScrollPosition", &S::maxHorizontalScrollPosition)
            .readOnly("maxVerticalScrollPosition", &S::maxVerticalScrollPosition)
            .readOnly("horizontalPageIndex", &S::horizontalPageIndex)
            .readOnly("verticalPageIndex", &S::verticalPageIndex)
            .readOnly("horizontalPageCount", &S::horizontalPageCount)
            .readOnly("verticalPageCount", &S::verticalPageCount)
            .readOnly("isScrolling", &S::isScrolling)
            .operation("scrollToPosition", [](S& s, double h, double v, Duration d) { s.scrollToPosition(h, v, d); })
            .operation("scrollToPageIndex", [](S& s, int h, int v, Duration d) { s.scrollToPageIndex(h, v, d); })
            .operation("stopScrolling", &S::stopScrolling));

    registry.add(ReflectClassBuilder<ScrollContainer>("control.controls.ScrollContainer")
                     .group(kLayoutElements)
                     .extends<S>()
                     .constructor<>()
                     .property("layout", &ScrollContainer::layout, &ScrollContainer::setLayout));

    // The layout property is typed as the general Layout on both sides, so the getter casts up and
    // the setter has to narrow. For selectedItem and itemAtPageIndex an empty optional is reported
    // as null, which means a null item and no item look the same to the caller.
    registry.add(
        ReflectClassBuilder<List>("control.controls.List")
            .group(kLayoutElements)
            .extends<S>()
            .constructor<>()
            .property("dataProvider", &List::dataProvider, &List::setDataProvider)
            .property("groupedDataProvider", &List::groupedDataProvider, &List::setGroupedDataProvider)
            .property<std::shared_ptr<Layout>>(
                "layout", [](const List& l) { return std::static_pointer_cast<Layout>(l.layout()); },
                [](List& l, std::shared_ptr<Layout> layout) {
                    // The cast gives null both for a null layout and for one of another kind, so
                    // its result alone cannot tell the two apart.
                    auto linear = std::dynamic_pointer_cast<LinearLayout>(layout);
                    // Testing the original pointer as well lets null through to setLayout, while a
                    // layout that is not linear, such as an anchor layout, is refused before the
                    // list is changed.
                    if (layout && !linear) {
                        throw Error("A list lays its items out in a horizontal or a vertical layout", 0, "ArgumentError");
                    }
                    l.setLayout(std::move(linear));
                })
            .property("isSelectable", &List::isSelectable, &List::setIsSelectable)
            .property("selectedIndex", &List::selectedIndex, &List::setSelectedIndex)
            .readOnly("selectedItem", [](const List& l) { return l.selectedItem().value_or(Value::null()); })
            .operation("itemAtPageIndex", [](List& l) { return l.itemAtPageIndex().value_or(Value::null()); }));

    registry.add(ReflectClassBuilder<ScrollBar>("control.controls.ScrollBar")
                     .group(kLayoutElements)
                     .extends<Control>()
                     .constructor<>()
                     .property("direction", &ScrollBar::direction, &ScrollBar::setDirection)
                     .property("minimum", &ScrollBar::minimum, &ScrollBar::setMinimum)
                     .property("maximum", &ScrollBar::maximum, &ScrollBar::setMaximum)
                     .property("value", &ScrollBar::value, &ScrollBar::setValue)
                     .property("page", &ScrollBar::page, &ScrollBar::setPage)
                     .property("step", &ScrollBar::step, &ScrollBar::setStep));

    // Nothing here ties the indicator to a scroller. Its pageCount and selectedIndex are plain
    // writable properties, so whoever pairs the two must copy the scroller's page count and page
    // index across.
    registry.add(ReflectClassBuilder<PageIndicator>("control.controls.PageIndicator")
                     .group(kLayoutElements)
                     .extends<Control>()
                     .constructor<>()
                     .property("pageCount", &PageIndicator::pageCount, &PageIndicator::setPageCount)
                     .property("selectedIndex", &PageIndicator::selectedIndex, &PageIndicator::setSelectedIndex)
                     .property("direction", &PageIndicator::direction, &PageIndicator::setDirection)
                     .property("gap", &PageIndicator::gap, &PageIndicator::setGap)
                     .operation("redraw", &PageIndicator::redraw));

    using R = IListItemRenderer;
    // Marked as an interface and given no constructor, so it only adds readable members to the
    // renderers that extend it. A renderer without data reports null.
    registry.add(ReflectClassBuilder<R>("control.controls.renderers.IListItemRenderer")
                     .interface()
                     .readOnly("data", [](const R& r) { return r.data().value_or(Value::null()); })
                     .readOnly("index", &R::index)
                     .readOnly("isSelected", &R::isSelected)
                     .readOnly("factoryID", &R::factoryId));
    // Extends two descriptions, so the button's members and the four renderer members are both
    // reachable on one object. Data must use the registered name, which differs from the C++ class
    // name.
    registry.add(ReflectClassBuilder<ListItemRenderer>("control.controls.renderers.DefaultListItemRenderer")
                     .group(kLayoutElements)
                     .extends<Button>()
                     .extends<R>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<LayoutGroupListItemRenderer>("control.controls.renderers.LayoutGroupListItemRenderer")
                     .group(kLayoutElements)
                     .extends<LayoutGroup>()
                     .extends<R>()
                     .constructor<>());

    using C = ListCollection;
    // The constructor and the data setter both pass their input through itemsOf, so the two accept
    // the same forms of list. Edits that can be refused go through check; addItem, removeAll and
    // updateAll do not, as they report no failure here.
    registry.add(
        ReflectClassBuilder<C>("control.data.ListCollection")
            .group(kLayoutElements)
            .constructor([](std::optional<Value> data) {
                // With no argument itemsOf is not called at all, and the collection starts with no
                // items.
                return std::make_shared<C>(data ? C::itemsOf(*data) : std::vector<Value>{});
            })
            .property<ListValue>(
                "data", [](const C& c) { return ListValue(arrayOf(c.data())); },
                [](C& c, ListValue data) { c.setData(C::itemsOf(data.value)); })
            .readOnly("length", &C::length)
            .operation("getItemAt", [](C& c, int i) { return itemOrError(c.getItemAt(i)); })
            .operation("getItemIndex", [](C& c, Value item) { return c.getItemIndex(item); })
            .operation("addItem", [](C& c, Value item) { c.addItem(std::move(item)); })
            .operation("addItemAt", [](C& c, Value item, int i) { check(c.addItemAt(std::move(item), i)); })
            .operation("removeItem", [](C& c, Value item) { check(c.removeItem(item)); })
            .operation("removeItemAt", [](C& c, int i) { check(c.removeItemAt(i)); })
            .operation("setItemAt", [](C& c, Value item, int i) { check(c.setItemAt(std::move(item), i)); })
            .operation("removeAll", &C::removeAll)
            .operation("updateItemAt", [](C& c, int i) { check(c.updateItemAt(i)); })
            .operation("updateAll", &C::updateAll));

    using H = HierarchicalCollection;
    // Items are addressed by group and then by index within it. There are no edit operations by
    // name, so content changes by assigning data as a whole. In getItemAt an empty result gives
    // the same message whichever of the two indexes caused it.
    registry.add(ReflectClassBuilder<H>("control.data.HierarchicalCollection")
                     .group(kLayoutElements)
                     .constructor([](std::optional<Value> data) { return std::make_shared<H>(data.value_or(Value())); })
                     .property("data", &H::data, &H::setData)
                     .readOnly("groupCount", &H::groupCount)
                     .operation("getGroupAt", [](H& h, int g) { return itemOrError(h.getGroupAt(g)); })
                     .operation("itemCountAt",
                                [](H& h, int g) {
                                    auto n = h.itemCountAt(g);
                                    // This tests whether a count exists, not whether it is zero: a
                                    // group with no items returns 0, and only an empty optional
                                    // throws.
                                    if (!n) throw Error("The group index is out of range", 0, "RangeError");
                                    return *n;
                                })
                     .operation("getItemAt", [](H& h, int g, int i) { return itemOrError(h.getItemAt(g, i)); }));
}

}  // namespace lumi::ui
