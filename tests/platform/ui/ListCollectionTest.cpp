/*
 * Checks that a flat collection of values reports its edits to listeners, refuses bad edits
 * without side effects, and compares host objects by identity, and that parsed layout data turns
 * into flat or grouped items. The fixture subscribes to six specific event types and to the
 * general change event before a test body runs, so an edit leaves one text line and one count to
 * compare with the resulting items. The data test replaces the process-wide report sink and puts
 * the old one back at its end.
 */
#include "platform/ui/ListCollection.h"

#include <gtest/gtest.h>

#include "platform/json/JsonReader.h"
#include "platform/ui/HierarchicalCollection.h"
#include "platform/ui/KitReport.h"
#include "platform/value/Array.h"
#include "platform/value/HostObject.h"
#include "platform/value/Object.h"

namespace lumi::ui {
namespace {

// A record of the application's own, held as a host object (a pair of records).
struct PagePair : HostObject {
    std::string first, second;
};

std::vector<std::string> texts(const ListCollection& c) {
    std::vector<std::string> out;
    for (const auto& v : c.data()) out.emplace_back(v.asString().value_or("?"));
    return out;
}

class ListCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto type : {ListCollection::ADD_ITEM, ListCollection::REMOVE_ITEM, ListCollection::REPLACE_ITEM,
                          ListCollection::UPDATE_ITEM, ListCollection::UPDATE_ALL, ListCollection::RESET}) {
            collection.addEventListener(type, [this, type](Event& e) {
                // The fallback -9 differs from the -1 that whole-collection events carry, so an
                // event without an integer index fails the comparison instead of passing for an
                // update or reset.
                events.push_back(std::string(type) + " " + std::to_string(e.data().asInteger().value_or(-9)));
            });
        }
        collection.addEventListener(Event::CHANGE, [this](Event&) { ++changes; });
    }
    ListCollection collection{{Value("a"), Value("b"), Value("c")}};
    std::vector<std::string> events;
    int changes = 0;
};

// The rows share one collection and must run in this order, since each starts from the items the
// row before left. After "add at" the items are a, x, b, c, d, so removing "b" announces index 2.
TEST_F(ListCollectionTest, each_change_announces_itself_with_its_index_and_then_change) {
    struct Row {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> items;
        std::string event;
    } rows[] = {
        {"add", [&] { collection.addItem(Value("d")); }, {"a", "b", "c", "d"}, "addItem 3"},
        {"add at", [&] { ASSERT_TRUE(collection.addItemAt(Value("x"), 1)); }, {"a", "x", "b", "c", "d"}, "addItem 1"},
        {"remove", [&] { ASSERT_TRUE(collection.removeItem(Value("b"))); }, {"a", "x", "c", "d"}, "removeItem 2"},
        {"remove at", [&] { ASSERT_TRUE(collection.removeItemAt(0)); }, {"x", "c", "d"}, "removeItem 0"},
        {"replace", [&] { ASSERT_TRUE(collection.setItemAt(Value("y"), 2)); }, {"x", "c", "y"}, "replaceItem 2"},
        {"update", [&] { ASSERT_TRUE(collection.updateItemAt(1)); }, {"x", "c", "y"}, "updateItem 1"},
        {"update all", [&] { collection.updateAll(); }, {"x", "c", "y"}, "updateAll -1"},
        {"replace all", [&] { collection.setData({Value("p")}); }, {"p"}, "reset -1"},
        {"remove all", [&] { collection.removeAll(); }, {}, "reset -1"},
    };
    int expectedChanges = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        events.clear();
        row.act();
        EXPECT_EQ(texts(collection), row.items);
        // Comparing the complete list proves that one specific event came, with no second one
        // beside it.
        EXPECT_EQ(events, std::vector<std::string>{row.event});
        EXPECT_EQ(changes, ++expectedChanges);
    }
}

TEST_F(ListCollectionTest, an_index_out_of_range_or_a_missing_item_is_refused_and_changes_nothing) {
    // The calls run in the order written, against a collection holding indexes 0 to 2. Entry 2 of
    // the results is therefore the removal at 3, whose message is compared in full below.
    const CollectionResult results[] = {
        collection.addItemAt(Value("z"), 4),  collection.addItemAt(Value("z"), -1), collection.removeItemAt(3),
        collection.removeItemAt(-1),          collection.setItemAt(Value("z"), 3),  collection.updateItemAt(7),
        collection.removeItem(Value("zz")),
    };
    for (const auto& r : results) {
        EXPECT_FALSE(r);
        EXPECT_FALSE(r.error().empty());
    }
    EXPECT_EQ(results[2].error(), "Index 3 is out of range (0 to 2)");
    EXPECT_EQ(texts(collection), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(collection.getItemAt(3));
    EXPECT_FALSE(collection.getItemAt(-1));
    EXPECT_EQ(collection.getItemIndex(Value("zz")), -1);
}

TEST_F(ListCollectionTest, records_are_items_found_by_identity) {
    // Both records keep their default, equal strings, so finding the second at index 1 rather than
    // 0 shows that the pointer is compared and not the content.
    auto first = std::make_shared<PagePair>();
    auto second = std::make_shared<PagePair>();
    ListCollection pages({Value(first), Value(second)});
    EXPECT_EQ(pages.getItemIndex(Value(second)), 1);
    EXPECT_EQ(pages.getItemAt(0)->asHost<PagePair>(), first);
    EXPECT_EQ(pages.getItemIndex(Value(std::make_shared<PagePair>())), -1) << "an equal record is another item";
    ASSERT_TRUE(pages.removeItem(Value(first)));
    EXPECT_EQ(pages.length(), 1);
}

TEST(CollectionDataTest, a_layouts_data_becomes_the_items_and_other_data_is_refused) {
    std::vector<std::string> reports;
    // The sink refers to a local vector, so the previous one has to be restored before this
    // function returns.
    auto old = KitReport::setSink([&](std::string_view m, bool) { reports.emplace_back(m); });
    const Value list = json::parse(R"([1, "two", {"label": "three"}])").value;
    EXPECT_EQ(ListCollection::itemsOf(list).size(), 3u);
    // Null and a default value count as no data and pass without a report, while a string is data
    // of the wrong kind and yields no items and one report.
    EXPECT_TRUE(ListCollection::itemsOf(Value::null()).empty());
    EXPECT_TRUE(ListCollection::itemsOf(Value()).empty());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(ListCollection::itemsOf(Value("1, 2")).empty());
    EXPECT_EQ(reports.size(), 1u);

    const Value groups = json::parse(R"([{"header": "A", "children": [1, 2]}, {"header": "B"},
                                              {"children": [3]}])").value;
    HierarchicalCollection tree(groups);
    EXPECT_EQ(tree.groupCount(), 3);
    EXPECT_EQ(tree.itemCountAt(0), 2);
    // A group without children still counts as a group, with zero items, while index 3 lies past
    // the last of the three groups and gives a result that tests false.
    EXPECT_EQ(tree.itemCountAt(1), 0);
    EXPECT_FALSE(tree.itemCountAt(3));
    EXPECT_EQ(tree.getItemAt(2, 0)->asInteger(), 3);
    EXPECT_FALSE(tree.getItemAt(0, 2));
    EXPECT_EQ((*tree.getGroupAt(1))["header"].asString(), "B");
    std::vector<std::string> walked;
    // The walk keeps the real group numbers: group 1 has nothing to visit, so the third line reads
    // 2.0 and not 1.0.
    tree.forEachItem([&](int g, int i, const Value& item) {
        walked.push_back(std::to_string(g) + "." + std::to_string(i) + "=" + std::to_string(*item.asInteger()));
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"0.0=1", "0.1=2", "2.0=3"}));
    HierarchicalCollection refused(Value(5));
    EXPECT_EQ(refused.groupCount(), 0);
    EXPECT_EQ(reports.size(), 2u);
    KitReport::setSink(old);
}

}  // namespace
}  // namespace lumi::ui
