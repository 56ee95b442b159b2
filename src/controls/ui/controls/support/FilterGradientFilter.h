#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class BitmapFilter;
class Gradient;

// One layer of a gradient text: the text drawn through its before-filters and either filled
// with a gradient (a gradient layer) or drawn in one colour (a colour layer), the whole layer
// then drawn through its after-filters.
class FilterGradientFilter {
public:
    // The colour that means "not set": the text keeps its own.
    static constexpr uint32_t COLOR_NOT_SET = 3131961357u;

    // One entry of a filter list: a bitmap filter, or else a layer entry (a gradient, or a
    // value: a colour as a number or a text, an object with "color" and/or "blendMode", or
    // anything else for a colour layer without colour).
    struct Entry {
        std::shared_ptr<BitmapFilter> filter;
        std::shared_ptr<Gradient> gradient;
        Value value;
        bool isLayerEntry() const { return filter == nullptr; }
    };

    // The layers a filter list makes: filters before the first layer entry are its
    // before-filters, filters between two layer entries the earlier layer's after-filters,
    // filters after the last one the last layer's after-filters. None without a layer entry.
    static std::vector<FilterGradientFilter> fromFilterList(const std::vector<Entry>& entries);

    std::vector<std::shared_ptr<BitmapFilter>> beforeFilters;
    std::shared_ptr<Gradient> gradient;
    std::vector<std::shared_ptr<BitmapFilter>> afterFilters;
    double alpha = 1;
    // The runtime's blend mode name; empty for none.
    std::string blendMode;

    uint32_t color() const { return color_; }
    // A value above 0xFFFFFF also sets the alpha to its top byte / 255 (not the "not set" value).
    void setColor(uint32_t argb);
    bool hasColor() const { return color_ != COLOR_NOT_SET; }

private:
    void take(const Entry& entry);

    uint32_t color_ = COLOR_NOT_SET;
};

}  // namespace lumi
