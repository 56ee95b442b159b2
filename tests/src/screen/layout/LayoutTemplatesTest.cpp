/*
 * Checks which named templates LayoutTemplates::read collects from a layout: the children of its
 * "Assets" child, or the root children of another layout when that child names a source. Each test
 * feeds JSON to read together with a FakeAssets that holds the layouts a source may point to.
 * Results are compared as flat name=cls strings, and broken layouts must throw Error.
 */
#include "screen/layout/LayoutTemplates.h"

#include <gtest/gtest.h>

#include "src/screen/layout/LayoutFixture.h"

namespace lumi::test {
namespace {

// Lines come out in the container's own order, which the tests expect to be by name: Card precedes
// Symbol although Symbol comes first in the JSON. Every definition needs a string cls, because the
// result of asString is dereferenced unchecked.
std::vector<std::string> names(const LayoutTemplates::Definitions& templates) {
    std::vector<std::string> out;
    for (const auto& [name, definition] : templates) out.push_back(name + "=" + std::string(*definition["cls"].asString()));
    return out;
}

TEST(LayoutTemplates, the_first_assets_child_gives_its_children_by_name_and_a_later_duplicate_wins) {
    FakeAssets assets;
    // Symbol is defined twice and ends as second, the child without a name is skipped, and the
    // second Assets child adds no Late. The last child has no params, yet causes no error because
    // it stands after the first Assets.
    const auto templates = LayoutTemplates::read(jsonValue(R"({"layout": {"cls": "s", "children": [
        {"cls": "a", "params": {"name": "Background"}},
        {"cls": "b", "params": {"name": "Assets"}, "children": [
          {"cls": "first", "params": {"name": "Symbol"}}, {"cls": "second", "params": {"name": "Symbol"}},
          {"cls": "unnamed", "params": {}}, {"cls": "card", "params": {"name": "Card"}}]},
        {"cls": "c", "params": {"name": "Assets"}, "children": [{"cls": "late", "params": {"name": "Late"}}]},
        {"cls": "no params after Assets"}]}})"),
                                                 assets);
    EXPECT_EQ(names(templates), (std::vector<std::string>{"Card=card", "Symbol=second"}));
}

TEST(LayoutTemplates, an_assets_child_with_a_source_takes_that_layouts_root_children_instead) {
    FakeAssets assets;
    // The source "Pieces" is looked up as "Pieces_layout", so the map key must carry the suffix.
    // Own is absent from the result: the source replaces the inline children and is not merged
    // with them.
    assets.objects["Pieces_layout"] = jsonValue(R"({"layout": {"cls": "s", "children": [
        {"cls": "wild", "params": {"name": "Wild"}}]}})");
    const Value layout = jsonValue(R"({"layout": {"cls": "s", "children": [
        {"cls": "b", "params": {"name": "Assets"}, "customParams": {"source": "Pieces"},
         "children": [{"cls": "own", "params": {"name": "Own"}}]}]}})");
    EXPECT_EQ(names(LayoutTemplates::read(layout, assets)), std::vector<std::string>{"Wild=wild"});
}

TEST(LayoutTemplates, a_source_is_read_as_the_builder_reads_a_name) {
    FakeAssets assets;
    assets.objects["Pieces_layout"] = jsonValue(R"({"layout": {"cls": "s", "children": [
        {"cls": "wild", "params": {"name": "Wild"}}]}})");
    assets.objects["7_layout"] = jsonValue(R"({"layout": {"cls": "s", "children": [
        {"cls": "seven", "params": {"name": "Seven"}}]}})");
    // Each source is raw JSON pasted into the layout, so "Pieces" keeps its quotes while 7, true
    // and null stand bare. The number 7 becomes the name "7" and finds 7_layout. An empty string,
    // true and null count as no source, so the inline child Own is used.
    struct Row {
        const char* source;
        std::vector<std::string> templates;
    };
    for (const Row& row : {Row{R"("Pieces")", {"Wild=wild"}}, Row{"7", {"Seven=seven"}}, Row{R"("")", {"Own=own"}},
                           Row{"true", {"Own=own"}}, Row{"null", {"Own=own"}}}) {
        const Value layout = jsonValue(std::string(R"({"layout": {"cls": "s", "children": [
            {"cls": "b", "params": {"name": "Assets"}, "customParams": {"source": )") + row.source + R"(},
             "children": [{"cls": "own", "params": {"name": "Own"}}]}]}})");
        EXPECT_EQ(names(LayoutTemplates::read(layout, assets)), row.templates) << row.source;
    }
}

TEST(LayoutTemplates, a_rootless_layout_a_child_without_params_before_assets_and_a_missing_source_are_errors) {
    FakeAssets assets;
    // In order: a root without children, a child without params ahead of Assets, and a source
    // whose Gone_layout is not in the map, for which FakeAssets returns an empty Value.
    for (const char* layout : {R"({"layout": {"cls": "s"}})",
                               R"({"layout": {"cls": "s", "children": [{"cls": "x"}, {"cls": "b", "params": {"name": "Assets"}}]}})",
                               R"({"layout": {"cls": "s", "children": [{"cls": "b", "params": {"name": "Assets"},
                                   "customParams": {"source": "Gone"}}]}})"}) {
        EXPECT_THROW(LayoutTemplates::read(jsonValue(layout), assets), Error) << layout;
    }
    // An empty children list differs from a missing one: it gives no templates and no error.
    EXPECT_TRUE(LayoutTemplates::read(jsonValue(R"({"layout": {"cls": "s", "children": []}})"), assets).empty());
}

}  // namespace
}  // namespace lumi::test
