// The depth order of a clip container: tie-breakers, sort orders, children that are no
// symbols, and a strict order whatever the arrangement.

#include "slots/util/SymbolSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "slots/dataModel/spec/Symbol.h"
#include "slots/util/BaseSymbol.h"

namespace lumi {
namespace {

std::shared_ptr<BaseSymbol> symbolAt(const std::string& name, int32_t sortOrder, double y, double width = 135,
                                     double height = 135) {
    auto s = std::make_shared<BaseSymbol>();
    s->spec = std::make_shared<Symbol>();
    s->spec->name = name;
    s->spec->sortOrder = sortOrder;
    s->setName(name);
    s->setSize(width, height);
    s->setY(y);
    return s;
}

// The children's names, back to front, after a sort of the container.
std::string sorted(DisplayObjectContainer& container, std::string_view tieBreaker) {
    container.sortChildren([tieBreaker](const DisplayObject& a, const DisplayObject& b) {
        return SymbolSort::compare(a, b, tieBreaker) < 0;
    });
    std::string out;
    for (const auto& child : container.children()) out += (out.empty() ? "" : " ") + child->name();
    return out;
}

TEST(SymbolSortTest, the_tie_breaker_orders_two_symbols_of_one_sort_order_and_the_sort_order_wins_over_it) {
    // Rows 0 and 1 of a 135 px reel; the lower row's symbol is the larger one.
    struct Case {
        const char* tieBreaker;
        const char* expected;  // back to front
    };
    const Case cases[] = {
        {"top", "row0 row1"},
        {"bottom", "row1 row0"},
        {"size", "row0 row1"},
        {"diagonal", "row0 row1"},
    };
    for (const Case& c : cases) {
        for (const bool rowOneFirst : {false, true}) {
            Sprite container;
            auto row0 = symbolAt("row0", 0, 67.5);
            auto row1 = symbolAt("row1", 0, 202.5, 135, 270);
            container.addChild(rowOneFirst ? row1 : row0);
            container.addChild(rowOneFirst ? row0 : row1);
            EXPECT_EQ(sorted(container, c.tieBreaker), c.expected) << c.tieBreaker << " " << rowOneFirst;
        }
    }
    // With the sizes the other way round, "size" puts the larger symbol in front.
    Sprite bySize;
    bySize.addChild(symbolAt("big", 0, 67.5, 270, 135));
    bySize.addChild(symbolAt("small", 0, 202.5));
    EXPECT_EQ(sorted(bySize, "size"), "small big");
    EXPECT_EQ(sorted(bySize, "top"), "big small");

    // Sort order 2 lies in front of 1 wherever the two stand, with every tie-breaker.
    for (const char* tieBreaker : {"top", "bottom", "size"}) {
        Sprite container;
        container.addChild(symbolAt("wild", 2, 0, 10, 10));
        container.addChild(symbolAt("scatter", 1, 400, 500, 500));
        EXPECT_EQ(sorted(container, tieBreaker), "scatter wild") << tieBreaker;
    }
}

TEST(SymbolSortTest, other_children_lie_in_front_of_every_symbol_and_keep_their_order_among_themselves) {
    Sprite container;
    auto style = [](const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        return s;
    };
    container.addChild(style("overlay1"));
    container.addChild(symbolAt("high", 5, 300));
    container.addChild(style("overlay2"));
    container.addChild(symbolAt("low", 0, 0));
    container.addChild(style("overlay3"));
    EXPECT_EQ(sorted(container, "top"), "low high overlay1 overlay2 overlay3");

    // The comparison itself: two non-symbols are equal both ways.
    Sprite a, b;
    EXPECT_EQ(SymbolSort::compare(a, b, "top"), 0);
    auto s = symbolAt("s", 0, 0);
    EXPECT_LT(SymbolSort::compare(*s, a, "top"), 0);
    EXPECT_GT(SymbolSort::compare(a, *s, "top"), 0);
}

TEST(SymbolSortTest, symbols_less_than_a_pixel_apart_sort_the_same_from_every_arrangement) {
    // Cutting the y difference to whole pixels would make 0 ~ 0.6 and 0.6 ~ 1.2 but 0 < 1.2:
    // the result would depend on where the sort starts. Compared exactly, every arrangement
    // gives one order.
    const double ys[] = {1.2, 0, 0.6};
    for (const char* tieBreaker : {"top", "bottom"}) {
        std::vector<int> order = {0, 1, 2};
        std::string first;
        do {
            Sprite container;
            for (const int i : order) container.addChild(symbolAt("y" + std::to_string(i), 0, ys[i]));
            const std::string result = sorted(container, tieBreaker);
            if (first.empty()) first = result;
            EXPECT_EQ(result, first) << tieBreaker;
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_EQ(first, std::string(tieBreaker) == "top" ? "y1 y2 y0" : "y0 y2 y1");
    }
    // Sizes compare as whole sums: 270.4 and 270.9 are one size, and the sort keeps their order.
    Sprite sizes;
    sizes.addChild(symbolAt("second", 0, 0, 135.9, 135));
    sizes.addChild(symbolAt("first", 0, 0, 135.4, 135));
    EXPECT_EQ(sorted(sizes, "size"), "second first");
}

TEST(SymbolSortTest, the_comparison_is_negative_zero_or_positive_as_a_lies_behind_level_with_or_in_front_of_b) {
    auto bare = std::make_shared<BaseSymbol>();  // no spec: sort order 0
    bare->setSize(135, 135);
    struct Case {
        std::shared_ptr<BaseSymbol> a, b;
        const char* tieBreaker;
        int32_t sign;
    };
    const Case cases[] = {
        {symbolAt("a", 1, 500), symbolAt("b", 2, 0), "top", -1},
        {symbolAt("a", 2, 0), symbolAt("b", 1, 500), "top", 1},
        {bare, symbolAt("b", 1, 0), "top", -1},
        {symbolAt("a", 0, 0), symbolAt("b", 0, 10), "top", -1},
        {symbolAt("a", 0, 10), symbolAt("b", 0, 0), "top", 1},
        {symbolAt("a", 0, 10), symbolAt("b", 0, 10), "top", 0},
        {symbolAt("a", 0, 0), symbolAt("b", 0, 10), "bottom", 1},
        {symbolAt("a", 0, 10), symbolAt("b", 0, 0), "bottom", -1},
        {symbolAt("a", 0, 10), symbolAt("b", 0, 10), "bottom", 0},
        {symbolAt("a", 0, 0, 135, 135), symbolAt("b", 0, 0, 270, 135), "size", -1},
        {symbolAt("a", 0, 0, 270, 135), symbolAt("b", 0, 0, 135, 135), "size", 1},
        {symbolAt("a", 0, 0, 200, 70), symbolAt("b", 0, 99, 135, 135), "size", 0},
    };
    for (const Case& c : cases) {
        const int32_t result = SymbolSort::compare(*c.a, *c.b, c.tieBreaker);
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.tieBreaker << " y " << c.a->y() << "/" << c.b->y() << " order " << (c.a->spec ? c.a->spec->sortOrder : 0);
    }
    // Level symbols keep their arrangement in a sort.
    Sprite level;
    level.addChild(symbolAt("first", 0, 67.5));
    level.addChild(symbolAt("second", 0, 67.5));
    EXPECT_EQ(sorted(level, "top"), "first second");
    EXPECT_EQ(sorted(level, "bottom"), "first second");
}

}  // namespace
}  // namespace lumi
