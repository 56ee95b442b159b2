/*
 * Feeds lists of filters, gradients and values to FilterGradientFilter::fromFilterList and
 * compares the resulting layers, written out as one string, with the expected text. The fixture's
 * small helpers build the entries; describe() turns the layers back into text and uses names() for
 * the filter lists. A gradient or a value opens a layer, filters ahead of the first one go into
 * its before-list, and later filters go into the after-list of the layer already open. Filters are
 * recognised by address, so the fixture's own instances have to come through the conversion.
 */
#include "controls/ui/controls/support/FilterGradientFilter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "controls/ui/controls/support/Gradient.h"
#include "platform/graphics/BlurFilter.h"
#include "platform/graphics/DropShadowFilter.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

using Entry = FilterGradientFilter::Entry;

class FilterGradientFilterTest : public ::testing::Test {
protected:
    std::shared_ptr<BitmapFilter> glow = std::make_shared<GlowFilter>();
    std::shared_ptr<BitmapFilter> shadow = std::make_shared<DropShadowFilter>();
    std::shared_ptr<BitmapFilter> blur = std::make_shared<BlurFilter>();
    std::shared_ptr<Gradient> gradient = std::make_shared<Gradient>();

    Entry f(const std::shared_ptr<BitmapFilter>& filter) const { return {filter, nullptr, {}}; }
    Entry g() const { return {nullptr, gradient, {}}; }
    // An entry uses one of its three slots and leaves the others null or empty. v(Value()) leaves
    // all three empty, which is the absent entry of the table and still has to produce a layer.
    static Entry v(Value value) { return {nullptr, nullptr, std::move(value)}; }
    static Value object(std::initializer_list<std::pair<const char*, Value>> members) {
        auto o = Object::make();
        for (const auto& [k, val] : members) o->set(k, val);
        return Value(o);
    }

    std::string names(const std::vector<std::shared_ptr<BitmapFilter>>& list) const {
        // The lookup goes by pointer, and at() throws for a filter outside these three, so a layer
        // holding a copy would fail the test instead of printing a wrong name.
        const std::map<const BitmapFilter*, std::string> known = {{glow.get(), "glow"}, {shadow.get(), "shadow"}, {blur.get(), "blur"}};
        std::string out;
        for (const auto& p : list) out += (out.empty() ? "" : ",") + known.at(p.get());
        return out;
    }
    // "[before]fill a=alpha mode[after]" for each layer, the fill "G" or the colour or "-".
    std::string describe(const std::vector<FilterGradientFilter>& layers) const {
        std::string out;
        for (const auto& l : layers) {
            char fill[32];
            // The gradient is tested before the colour, so a layer that had both would print as
            // "G".
            if (l.gradient) {
                std::snprintf(fill, sizeof fill, "G");
            } else if (l.hasColor()) {
                // %X prints no leading zeros: 0x00FF00 appears as "FF00" and 0x0000FF as "FF". The
                // expected strings have to be written the same way.
                std::snprintf(fill, sizeof fill, "%X", l.color());
            } else {
                std::snprintf(fill, sizeof fill, "-");
            }
            char alpha[16];
            // Three decimals keep the expected text short: a top byte of 0x80 gives 128/255 =
            // 0.50196, printed 0.502, and a top byte of 1 gives 1/255, printed 0.004. A top byte
            // of 0 counts as opaque, hence 1.000 for 0xFFFFFF.
            std::snprintf(alpha, sizeof alpha, "%.3f", l.alpha);
            out += (out.empty() ? "" : " ") + ("[" + names(l.beforeFilters) + "]" + fill + " a=" + alpha +
                                               (l.blendMode.empty() ? "" : " " + l.blendMode) + "[" + names(l.afterFilters) + "]");
        }
        return out;
    }
};

TEST_F(FilterGradientFilterTest, filter_lists_become_layers_with_their_filters_before_between_and_after) {
    const struct {
        const char* name;
        std::vector<Entry> entries;
        std::string layers;
    } rows[] = {
        {"glow, gradient, shadow", {f(glow), g(), f(shadow)}, "[glow]G a=1.000[shadow]"},
        {"gradient, red", {g(), v(0xFF0000)}, "[]G a=1.000[] []FF0000 a=1.000[]"},
        {"red, gradient", {v(0xFF0000), g()}, "[]FF0000 a=1.000[] []G a=1.000[]"},
        {"filters between two entries are the earlier layer's after-filters",
         {f(glow), g(), f(shadow), v(0xFF0000), f(blur)}, "[glow]G a=1.000[shadow] []FF0000 a=1.000[blur]"},
        {"filters before a colour", {f(blur), v(0xFF)}, "[blur]FF a=1.000[]"},
        {"the top byte is the alpha", {v(0x80FF0000u)}, "[]80FF0000 a=0.502[]"},
        {"white keeps its alpha", {v(0xFFFFFF)}, "[]FFFFFF a=1.000[]"},
        {"the smallest top byte", {v(0x1000000)}, "[]1000000 a=0.004[]"},
        {"the value that means not set", {v(3131961357u)}, "[]- a=1.000[]"},
        {"an object sets colour and blend mode", {v(object({{"color", 0x00FF00}, {"blendMode", "add"}}))}, "[]FF00 a=1.000 add[]"},
        {"a blend mode alone", {v(object({{"blendMode", "multiply"}}))}, "[]- a=1.000 multiply[]"},
        {"a colour as a number text", {v("255")}, "[]FF a=1.000[]"},
        {"a colour text that is not a number is 0", {v("red")}, "[]0 a=1.000[]"},
        {"an absent entry draws in the text's own colour", {f(glow), v(Value())}, "[glow]- a=1.000[]"},
        {"null too", {v(Value::null())}, "[]- a=1.000[]"},
        {"bitmap filters alone make no layers", {f(glow), f(shadow)}, ""},
        {"nothing", {}, ""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(describe(FilterGradientFilter::fromFilterList(row.entries)), row.layers) << row.name;
    }
}

}  // namespace
}  // namespace lumi
