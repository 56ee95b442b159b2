/*
 * Drives a virtualised list on a simulated stage and checks which renderers it makes, reuses,
 * feeds and disposes. Probe renderers write their hooks to a shared log, while a replaced report
 * sink gathers the kit's messages, so a test can compare exactly what one action caused. Edits to
 * data or scroll position reach the renderers at a later frame, which is why tests advance the
 * driver before they look at them. Further tests cover selection by touch, errors thrown from
 * factories and hooks, disposal during a throw, and horizontal paging.
 */
#include "platform/ui/List.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/FrameDriver.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/error/UncaughtErrorCapture.h"
#include "platform/ui/KitReport.h"
#include "platform/ui/LayoutGroupListItemRenderer.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/ListCollection.h"
#include "platform/ui/ListItemRenderer.h"
#include "platform/ui/ScrollBar.h"
#include "platform/value/Object.h"

namespace lumi::ui {
namespace {

constexpr double FRAME = 1.0 / 60;

// What the renderers' hooks heard, in order: "setup A", "data A 7", "data A none", "dispose A".
struct HookLog {
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. A short prefix catches longer lines too: "data R 2" counts "data R 20", "data R 21"
    // and "data R 22".
    int count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

// The integer is tried first, so plain numbers print as themselves and records fall through to
// their name.
std::string textOf(const Value& item) {
    if (auto n = item.asInteger()) return std::to_string(*n);
    if (auto s = item["name"].asString()) return std::string(*s);
    return "?";
}

// A renderer of a kind, a quad of a given size, that writes down its hooks.
class ProbeRenderer : public LayoutGroupListItemRenderer {
public:
    // The log is shared by ownership, so a renderer can still write its dispose line after the
    // fixture has let go of its own pointer.
    ProbeRenderer(std::string kind, std::shared_ptr<HookLog> log, double w, double h)
        : kind(std::move(kind)), log_(std::move(log)), w_(w), h_(h) {}
    std::string kind;
    std::function<void(const std::optional<Value>&)> onData;

protected:
    void onSetup() override {
        // The quad gives the renderer something to measure, and so decides how long a row or how
        // wide a page is where the layout does not stretch it.
        addChild(std::make_shared<Quad>(w_, h_));
        log_->lines.push_back("setup " + kind);
    }
    void onDataChange(const std::optional<Value>& item) override {
        // The line is written before the callback runs, so a callback that throws still leaves a
        // trace of the item it was given.
        log_->lines.push_back("data " + kind + " " + (item ? textOf(*item) : "none"));
        if (onData) onData(item);
    }
    void onDispose() override { log_->lines.push_back("dispose " + kind); }

private:
    std::shared_ptr<HookLog> log_;
    double w_, h_;
};

Value record(std::string type, std::string name) {
    auto o = Object::make();
    o->set("_type", Value(std::move(type)));
    o->set("name", Value(std::move(name)));
    return Value(o);
}

class ListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it must be taken out again in TearDown, before the
        // fixture is destroyed.
        oldSink = KitReport::setSink([this](std::string_view m, bool error) {
            reports.push_back((error ? "error: " : "warning: ") + std::string(m));
        });
    }
    void TearDown() override { KitReport::setSink(oldSink); }

    ListDataViewPort::Factory probe(const std::string& kind, double w = 50, double h = 100) {
        // Kind and size are captured by value because the list calls the factory later, whenever
        // it needs another renderer. The fixture keeps just a weak pointer, so it does not prolong
        // a renderer's life.
        return [this, kind, w, h] {
            auto r = std::make_shared<ProbeRenderer>(kind, log, w, h);
            made.push_back(r);
            return r;
        };
    }
    // With probe rows 100 high, the default height of 500 shows exactly five items. The frame at
    // the end lets the list build its renderers, so callers can inspect them at once.
    std::shared_ptr<List> verticalList(int items, double height = 500) {
        auto list = std::make_shared<List>();
        list->setSize(200, height);
        std::vector<Value> values;
        for (int i = 0; i < items; ++i) values.emplace_back(i);
        list->setDataProvider(std::make_shared<ListCollection>(values));
        list->setItemRendererFactory(probe("R"));
        driver.stage().addChild(list);
        driver.advance(FRAME);
        return list;
    }
    std::vector<std::string> shown(const List& list) const {
        std::vector<std::string> out;
        // A renderer whose data was cleared prints "none", so it cannot be mistaken for one
        // holding an item.
        for (const auto& r : list.itemRenderers()) out.push_back(r->data() ? textOf(*r->data()) : "none");
        return out;
    }

    FrameDriver driver;
    std::shared_ptr<HookLog> log = std::make_shared<HookLog>();
    std::vector<std::weak_ptr<ProbeRenderer>> made;
    std::vector<std::string> reports;
    KitReport::Sink oldSink;
};

TEST_F(ListTest, only_the_items_in_view_have_renderers_and_scrolling_recycles_them) {
    auto list = verticalList(100);
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(list->createdItemRendererCount(), 5);
    // A hundred rows of 100 make 10000 points of content, less the 500 in view, which leaves 9500
    // to scroll.
    EXPECT_DOUBLE_EQ(list->maxVerticalScrollPosition(), 100 * 100 - 500);

    // Clearing the log here drops the setup and data lines of the first layout, so the counts
    // below belong to the jump alone.
    log->lines.clear();
    // Position 1000 divided by rows of 100 puts item 10 at the top. None of the old five items
    // stays in view, so all five renderers must take new data.
    list->setVerticalScrollPosition(1000);
    driver.advance(FRAME);
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"10", "11", "12", "13", "14"}));
    EXPECT_EQ(log->count("data R "), 5) << "each recycled renderer heard its new item once";
    EXPECT_EQ(log->count("setup"), 0);
    EXPECT_EQ(list->createdItemRendererCount(), 5);
    const auto renderers = list->itemRenderers();
    EXPECT_DOUBLE_EQ(renderers[0]->control().y(), 1000);
    EXPECT_DOUBLE_EQ(renderers[0]->control().width(), 200) << "the default vertical layout justifies";

    // A second of scrolling over thousands of points.
    list->scrollToPosition(0, 8000, 1);
    int most = 0;
    // Sixty-one frames of a sixtieth run just past the one-second animation, so it has finished at
    // 8000, where item 80 is on top.
    for (int f = 0; f < 61; ++f) {
        driver.advance(FRAME);
        most = std::max(most, list->aliveItemRendererCount());
    }
    // A view of 500 standing between two rows touches six of them: at 1050 it shows items 10 to
    // 15. A sixth renderer is thus needed on the way, but no more.
    EXPECT_LE(most, 6);
    EXPECT_LE(list->createdItemRendererCount(), 6);
    EXPECT_EQ(shown(*list).front(), "80");

    // A position far beyond the items comes into the range at the next layout.
    list->setVerticalScrollPosition(1e22);
    driver.advance(FRAME);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 9500);
    EXPECT_EQ(shown(*list).back(), "99");
}

TEST_F(ListTest, items_get_the_renderer_of_their_factory_id_and_an_unknown_id_the_default_reported_once) {
    auto list = std::make_shared<List>();
    list->setSize(200, 1000);
    list->setItemRendererFactory(probe("default"));
    list->setItemRendererFactoryWithID("A", probe("A"));
    list->setItemRendererFactoryWithID("B", probe("B"));
    // Items without a type, such as the plain 7, name no factory and go to the default renderer
    // without a report. "C" is named but not registered, so its two items also go there, with a
    // single error for both.
    list->setFactoryIDFunction([](const Value& item, int) { return std::string(item["_type"].asString().value_or("")); });
    list->setDataProvider(std::make_shared<ListCollection>(std::vector<Value>{
        record("A", "a1"), record("B", "b1"), record("C", "c1"), record("A", "a2"), record("C", "c2"), Value(7)}));
    driver.stage().addChild(list);
    driver.advance(FRAME);
    std::vector<std::string> kinds;
    for (const auto& r : list->itemRenderers()) kinds.push_back(dynamic_cast<ProbeRenderer&>(r->control()).kind);
    EXPECT_EQ(kinds, (std::vector<std::string>{"A", "B", "default", "A", "default", "default"}));
    EXPECT_EQ(reports, std::vector<std::string>{"error: A list has no item renderer factory \"C\"; its items show in the default renderer"});
    EXPECT_EQ(list->itemRenderers()[1]->factoryId(), "B");

    // A factory that fails, and one that gives nothing: the kit's own renderer stands in.
    UncaughtErrorCapture capture;
    // Replacing a factory takes effect at the next frame, where items already on show get new
    // renderers. Items a1 and a2 use the throwing factory and b1 the one returning null, yet all
    // six items keep a renderer.
    list->setItemRendererFactoryWithID("A", []() -> std::shared_ptr<IListItemRenderer> { throw std::runtime_error("no art"); });
    list->setItemRendererFactoryWithID("B", [] { return std::shared_ptr<IListItemRenderer>(); });
    driver.advance(FRAME);
    EXPECT_EQ(capture.errors().size(), 2u);
    const auto renderers = list->itemRenderers();
    // The size is asserted, not merely expected, because the lines below index into the vector and
    // would read past its end if it were short.
    ASSERT_EQ(renderers.size(), 6u);
    EXPECT_TRUE(dynamic_cast<ListItemRenderer*>(&renderers[0]->control()));
    EXPECT_TRUE(dynamic_cast<ListItemRenderer*>(&renderers[1]->control()));
    EXPECT_EQ(dynamic_cast<ProbeRenderer&>(renderers[2]->control()).kind, "default");
}

// A number or string is its own label, while a record must carry a "label" field. One with only a
// type and a name gives empty text, as null does.
TEST(ListItemRendererTest, the_default_renderer_shows_an_items_label_or_the_item_itself) {
    auto labelled = Object::make();
    labelled->set("label", Value("Spin"));
    struct Row {
        Value item;
        std::string label;
    } rows[] = {{Value("x"), "x"}, {Value(7), "7"}, {Value(2.5), "2.5"}, {Value(labelled), "Spin"},
                {record("A", "a"), ""}, {Value::null(), ""}};
    for (const auto& row : rows) EXPECT_EQ(ListItemRenderer::labelOf(row.item), row.label);
}

TEST_F(ListTest, updates_refresh_what_they_name_and_replaced_data_clears_the_renderers_left_over) {
    // Ten rows of 100 fill the height of 1000 exactly, so the counts below cover the complete data
    // with no item out of view.
    auto list = verticalList(10, 1000);
    auto collection = list->dataProvider();
    log->lines.clear();
    ASSERT_TRUE(collection->updateItemAt(7));
    driver.advance(FRAME);
    // The whole log is compared, which shows that updating one item leaves the other nine
    // renderers untouched.
    EXPECT_EQ(log->lines, std::vector<std::string>{"data R 7"});

    log->lines.clear();
    collection->updateAll();
    driver.advance(FRAME);
    EXPECT_EQ(log->count("data R "), 10);
    // The items are single digits, so no prefix here matches the line of another item and each
    // count stands for one item.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(log->count("data R " + std::to_string(i)), 1);

    log->lines.clear();
    collection->setData({Value(20), Value(21), Value(22)});
    driver.advance(FRAME);
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"20", "21", "22"}));
    // Three new items reuse three of the ten renderers. The other seven are told once that they
    // have no item and stay alive for later use.
    EXPECT_EQ(log->count("data R none"), 7);
    EXPECT_EQ(log->count("data R 2"), 3);
    EXPECT_EQ(list->aliveItemRendererCount(), 10) << "the cleared ones wait for items";

    log->lines.clear();
    list->removeFromParent(Dispose::Yes);
    EXPECT_EQ(log->count("dispose R"), 10) << "shown and waiting alike, once each";
    // The list was already disposed on removal. The second call must add no dispose lines, so the
    // count stays at ten.
    list->dispose();
    EXPECT_EQ(log->count("dispose R"), 10);
}

TEST_F(ListTest, a_renderer_hook_that_throws_is_reported_and_the_list_goes_on) {
    // The capture is declared before the list so that it outlives it and is in place when the
    // first layout calls the hook.
    UncaughtErrorCapture capture;
    auto list = std::make_shared<List>();
    list->setSize(200, 300);
    list->setItemRendererFactory([this] {
        auto r = std::make_shared<ProbeRenderer>("R", log, 50, 100);
        r->onData = [](const std::optional<Value>& item) {
            // Item 1 is among the first three shown, so the exception comes in the middle of a
            // layout pass. Item 2 must still get its renderer afterwards.
            if (item && item->asInteger() == 1) throw std::runtime_error("bad card");
        };
        return r;
    });
    std::vector<Value> values;
    for (int i = 0; i < 20; ++i) values.emplace_back(i);
    list->setDataProvider(std::make_shared<ListCollection>(values));
    driver.stage().addChild(list);
    driver.advance(FRAME);
    EXPECT_EQ(capture.errors().size(), 1u);
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"0", "1", "2"}));
    list->setVerticalScrollPosition(1000);
    driver.advance(FRAME);
    // The renderer that threw is still usable: after the jump the three rows hold items 10 to 12.
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"10", "11", "12"}));
}

TEST_F(ListTest, a_tap_selects_an_item_a_drag_does_not_and_the_selection_follows_the_items) {
    auto list = verticalList(100);
    int changes = 0;
    list->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    // A tap at y 250 falls in the row from 200 to 300, which is item 2 while the list stands at
    // the top.
    driver.tap(100, 250);
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(list->itemRenderers()[2]->isSelected());
    EXPECT_EQ(list->selectedItem()->asInteger(), 2);

    driver.touch(1, TouchPhase::Began, 100, 450);
    // The finger travels 100 points in steps of 20, with a frame before each step, so the list
    // sees a gradual drag rather than a jump between press and release.
    for (int i = 1; i <= 5; ++i) {
        driver.advance(FRAME);
        driver.touch(1, TouchPhase::Moved, 100, 450 - 20 * i);
    }
    driver.advance(FRAME);
    driver.touch(1, TouchPhase::Ended, 100, 350);
    // Two seconds of frames let the motion after the release die down before the selection is
    // checked.
    driver.advance(FRAME, 120);
    EXPECT_EQ(list->selectedIndex(), 2) << "a drag is no tap";

    // Removing an item before the selected one moves the index from 2 to 1, and inserting one
    // there moves it back. Removing the selected item itself clears the selection.
    list->dataProvider()->removeItemAt(0);
    EXPECT_EQ(list->selectedIndex(), 1);
    list->dataProvider()->addItemAt(Value(-1), 0);
    EXPECT_EQ(list->selectedIndex(), 2);
    list->dataProvider()->removeItemAt(2);
    EXPECT_EQ(list->selectedIndex(), -1);
    // The four changes are the tap, the two index shifts and the clearing. A shift announces
    // itself although the selected item is the same.
    EXPECT_EQ(changes, 4);

    // An index past the end gives no selection, and the mistake is reported once.
    list->setSelectedIndex(500);
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(reports.size(), 1u);
    list->setIsSelectable(false);
    // Scrolling back to the top puts a row under the tap point again, so an unchanged selection is
    // due to the switched-off selecting.
    list->setVerticalScrollPosition(0);
    driver.advance(FRAME);
    driver.tap(100, 250);
    EXPECT_EQ(list->selectedIndex(), -1);
}

TEST_F(ListTest, a_list_disposed_during_a_throw_runs_nothing_of_it_afterwards) {
    auto list = verticalList(100);
    int scrolls = 0;
    list->addEventListener(Scroller::SCROLL, [&](Event&) { ++scrolls; });
    driver.touch(1, TouchPhase::Began, 100, 450);
    // The finger covers 360 points in six frames, fast enough that the list is still moving three
    // frames after release. The assertion below makes sure of this, since disposing a resting list
    // would prove nothing.
    for (int i = 1; i <= 6; ++i) {
        driver.advance(FRAME);
        driver.touch(1, TouchPhase::Moved, 100, 450 - 60 * i);
    }
    driver.advance(FRAME);
    driver.touch(1, TouchPhase::Ended, 100, 90);
    driver.advance(FRAME, 3);
    ASSERT_TRUE(list->isScrolling());
    list->removeFromParent(Dispose::Yes);
    // The local pointer keeps the list object alive after disposal, so its total of created
    // renderers can still be read and matched with the dispose lines.
    EXPECT_EQ(log->count("dispose R"), list->createdItemRendererCount());
    log->lines.clear();
    scrolls = 0;
    // Two more seconds give a leftover animation time to show itself through a scroll event or a
    // renderer hook.
    driver.advance(FRAME, 120);
    EXPECT_EQ(scrolls, 0);
    EXPECT_TRUE(log->lines.empty());
}

// A paged list: pages 1200 wide, inset so that the first is centred, no clipping.
TEST_F(ListTest, a_page_list_centres_its_first_page_shows_its_neighbours_and_follows_the_scroll) {
    const double width = 1400;
    auto list = std::make_shared<List>();
    list->setSize(width, 600);
    list->setClipContent(false);
    list->setIsSelectable(false);
    list->setDecelerationRate(0.99);
    list->setScrollBarDisplayMode(ScrollBarDisplayMode::None);
    list->setVerticalScrollPolicy(ScrollPolicy::Off);
    list->setHorizontalScrollPolicy(ScrollPolicy::On);
    list->setPageHeight(600);
    auto layout = std::make_shared<HorizontalLayout>();
    // The padding is (1400 - 1200) / 2 = 100 on both sides. It centres the first page at the start
    // of the range and the last one at its end.
    layout->setPaddingLeft((width - 1200) / 2);
    layout->setPaddingRight((width - 1200) / 2);
    list->setLayout(layout);
    list->setPageWidth(1200);
    list->setItemRendererFactory(probe("Page", 1200, 600));
    std::vector<Value> pages;
    for (int i = 0; i < 6; ++i) pages.emplace_back(i);
    list->setDataProvider(std::make_shared<ListCollection>(pages));
    list->setPosition(300, 100);
    driver.stage().addChild(list);
    driver.advance(FRAME);

    const auto renderers = list->itemRenderers();
    ASSERT_GE(renderers.size(), 2u);
    // Measuring in the list's own space keeps its stage position of 300, 100 out of the result:
    // the page starts at 100, so its centre is 700.
    const Rectangle first = renderers[0]->control().bounds(list.get());
    EXPECT_DOUBLE_EQ(first.x + first.width / 2, width / 2) << "the first page is centred";
    // Page 0 ends at 1300 and page 1 shows its first 100 points up to 1400. Page 2 starts at 2500,
    // outside the list, but has a renderer as well.
    EXPECT_EQ(shown(*list), (std::vector<std::string>{"0", "1", "2"})) << "the neighbour, and one beyond the edge";
    EXPECT_FALSE(list->clipRect());
    EXPECT_EQ(list->horizontalPageCount(), 6);

    // The index is that of the nearest page: 1700 / 1200 is about 1.42 and gives 1, while 1900 /
    // 1200 is about 1.58 and gives 2. The content is 7400 wide, so the scroll ends at 6000, page
    // 5.
    struct Row {
        double position;
        int page;
    } rows[] = {{1200, 1}, {1700, 1}, {1900, 2}, {6000, 5}};
    for (const auto& row : rows) {
        list->setHorizontalScrollPosition(row.position);
        driver.advance(FRAME);
        EXPECT_EQ(list->horizontalPageIndex(), row.page);
        EXPECT_EQ(list->itemAtPageIndex()->asInteger(), row.page);
    }
    list->setMinHorizontalScrollPosition(370);
    list->setHorizontalScrollPosition(370);
    // The index is read without a frame in between, so it must follow the new minimum and position
    // at once.
    EXPECT_EQ(list->horizontalPageIndex(), 0);
}

// A carousel: clipped, snapping, a page as wide as the list, a fixed bar.
TEST_F(ListTest, a_carousel_pages_one_item_at_a_time) {
    auto list = std::make_shared<List>();
    list->setSize(400, 300);
    list->setSnapToPages(true);
    list->setIsSelectable(false);
    list->setDecelerationRate(0.99);
    list->setVerticalScrollPolicy(ScrollPolicy::Off);
    list->setHorizontalScrollPolicy(ScrollPolicy::On);
    list->setScrollBarDisplayMode(ScrollBarDisplayMode::Fixed);
    list->setInteractionMode(ScrollInteractionMode::TouchAndScrollBars);
    // Without elastic edges a flick past the last page cannot pull the content beyond its range.
    list->setHasElasticEdges(false);
    list->setHorizontalScrollBarFactory(
        [] { return ScrollBar::withPlainButtons(std::make_shared<Quad>(12, 51), std::make_shared<Quad>(12, 51),
                                                std::make_shared<Quad>(51, 51), std::make_shared<Quad>(51, 51)); });
    auto layout = std::make_shared<HorizontalLayout>();
    layout->setVerticalAlign(VerticalAlign::Justify);
    list->setLayout(layout);
    list->setItemRendererFactory(probe("Column", 400, 10));
    list->setDataProvider(std::make_shared<ListCollection>(
        std::vector<Value>{record("T", "first"), record("T", "second"), record("T", "third")}));
    driver.stage().addChild(list);
    driver.advance(FRAME);
    // The page width is set after the first frame, so paging has to adopt it on a list that is
    // already laid out.
    list->setPageWidth(list->width());

    EXPECT_TRUE(list->clipRect());
    // The fixed bar is as high as its 51-point skins and takes that from the 300, leaving 249. The
    // justified column, only 10 high by itself, is stretched to that height.
    EXPECT_DOUBLE_EQ(list->viewHeight(), 300 - 51);
    EXPECT_DOUBLE_EQ(list->itemRenderers()[0]->control().height(), 300 - 51);
    EXPECT_EQ(textOf(*list->itemAtPageIndex()), "first");
    // A flick moves the finger six times, one frame apart, and then runs a second of frames so
    // that the snap to a page is over when the position is read.
    auto flick = [&](double pointsPerFrame) {
        driver.touch(1, TouchPhase::Began, 200, 100);
        for (int i = 1; i <= 6; ++i) {
            driver.advance(FRAME);
            driver.touch(1, TouchPhase::Moved, 200 + pointsPerFrame * i, 100);
        }
        driver.advance(FRAME);
        driver.touch(1, TouchPhase::Ended, 200 + pointsPerFrame * 6, 100);
        driver.advance(FRAME, 60);
    };
    // The finger moves 360 points here against 180 in the next flick, yet both end exactly one
    // page of 400 further.
    flick(-60);  // a hard flick still turns one page
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 400);
    EXPECT_EQ(textOf(*list->itemAtPageIndex()), "second");
    flick(-30);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 800);
    flick(-30);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 800) << "the last page stays";
    flick(30);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 400);

    // The bar's arrows step a page.
    driver.tap(400 - 25, 300 - 25);
    driver.advance(FRAME);
    EXPECT_DOUBLE_EQ(list->horizontalScrollPosition(), 800);
}

}  // namespace
}  // namespace lumi::ui
