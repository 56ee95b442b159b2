/*
 * Sorts a flat list of bitmap filters and layer entries into the layers of a gradient text.
 * Filters are collected until a layer entry or the end of the list shows which layer they belong
 * to, and each entry then fills in its own layer's gradient, colour or blend mode.
 */
#include "controls/ui/controls/support/FilterGradientFilter.h"

#include "core/record/Coercion.h"
#include "platform/value/Object.h"

namespace lumi {

void FilterGradientFilter::setColor(uint32_t argb) {
    color_ = argb;
    // 0x80FF0000 gives an alpha of 128 / 255, about 0.5, while 0x00FF0000 leaves the alpha alone.
    // The stored colour keeps its top byte.
    if (argb > 0xFFFFFF && argb != COLOR_NOT_SET) alpha = static_cast<double>(argb >> 24) / 255;
}

void FilterGradientFilter::take(const Entry& entry) {
    if (entry.gradient) {
        gradient = entry.gradient;
        return;
    }
    const Value& v = entry.value;
    if (v.isNumber() || v.isString()) {
        setColor(Coercion::toUint32(v));
    } else if (const Object* o = v.borrowObject()) {
        if (o->has("color")) setColor(Coercion::toUint32(v["color"]));
        if (const auto mode = v["blendMode"].asString()) blendMode = std::string(*mode);
    }
}

std::vector<FilterGradientFilter> FilterGradientFilter::fromFilterList(const std::vector<Entry>& entries) {
    std::vector<FilterGradientFilter> layers;
    bool anyLayer = false;
    for (const Entry& e : entries) anyLayer = anyLayer || e.isLayerEntry();
    if (!anyLayer) return layers;
    layers.emplace_back();
    bool hasEntry = false;
    std::vector<std::shared_ptr<BitmapFilter>> pending;
    for (const Entry& e : entries) {
        if (!e.isLayerEntry()) {
            pending.push_back(e.filter);
            continue;
        }
        // For filter A, layer 1, filter B, layer 2, filter C: layer 1 gets A before and B after,
        // and layer 2 gets only C after.
        if (hasEntry) {
            layers.back().afterFilters = std::move(pending);
            pending.clear();
            layers.emplace_back();
        }
        if (!pending.empty()) {
            layers.back().beforeFilters = std::move(pending);
            pending.clear();
        }
        layers.back().take(e);
        hasEntry = true;
    }
    if (!pending.empty()) layers.back().afterFilters = std::move(pending);
    return layers;
}

}  // namespace lumi
