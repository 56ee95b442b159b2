/*
 * Teaches the layout registry to build gradients and a text renderer that takes them as filters.
 * The codec turns each entry of a filter list into a bitmap filter, a gradient or a plain value,
 * and turns such a list back into an array when the property is read. Colours, alphas and ratios
 * pass through the small list helpers in both directions. The codec must be declared before the
 * registration function, because the renderer's filter property instantiates it there.
 */
#include "controls/util/ControlsGradientTextClasses.h"

#include <memory>
#include <vector>

#include "controls/ui/controls/support/FilterGradientFilter.h"
#include "controls/ui/controls/support/Gradient.h"
#include "controls/ui/controls/text/VTGTextFieldTextRenderer.h"
#include "platform/graphics/BitmapFilter.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectDefinition.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"

namespace lumi {

// A renderer's filter list as data gives it: bitmap filters and layer entries, objects made
// from their definitions first.
struct GradientFilterList {
    // Kept in the order of the source list. An entry made by the codec carries a filter, a
    // gradient or a plain value, and only one of the three.
    std::vector<FilterGradientFilter::Entry> entries;
};

template <>
struct ReflectCodec<GradientFilterList> {
    static ReflectType type() { return ReflectType::of(ReflectKind::List, true); }
    // An entry that fails to resolve fails the whole conversion. By then `out` may already hold
    // the entries before it, so a caller must not use `out` after a false result.
    static bool from(const Value& v, const ReflectType&, const ReflectRegistry& r, GradientFilterList& out) {
        out.entries.clear();
        // Null counts as an empty list and succeeds, so setting the property to null removes the
        // filters. Any other value that is not a list fails.
        if (v.isNull()) return true;
        const Ref<Array> list = v.asArray();
        if (!list) return false;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const ReflectResult resolved = ReflectDefinition::resolve(r, kLayoutElements, list->at(i));
            if (!resolved.ok()) return false;
            const Value& entry = resolved.value();
            FilterGradientFilter::Entry e;
            // The casts are tried in turn: filter first, then gradient. What matches neither is
            // kept as it stands, which is how colours and {color, blendMode} objects get through.
            e.filter = r.cast<BitmapFilter>(entry);
            if (!e.filter) e.gradient = r.cast<Gradient>(entry);
            if (!e.filter && !e.gradient) e.value = entry;
            out.entries.push_back(std::move(e));
        }
        return true;
    }
    static Value to(const GradientFilterList& list, const ReflectType&, const ReflectRegistry& r) {
        auto array = Array::make();
        for (const auto& e : list.entries) {
            ReflectResult wrapped = e.filter ? r.wrap(e.filter) : r.wrap(e.gradient);
            // A plain value goes back untouched and the wrap result is ignored for it. A filter or
            // gradient that cannot be wrapped becomes null, so the array keeps its length and the
            // later entries their positions.
            array->push(e.filter || e.gradient ? (wrapped.ok() ? wrapped.value() : Value::null()) : e.value);
        }
        return Value(array);
    }
};

namespace {

template <typename T>
ListValue listOf(const std::vector<T>& items) {
    auto array = Array::make();
    for (const T& item : items) array->push(Value(item));
    return ListValue(Value(array));
}

// The entries of a list as numbers (anything else as 0); none for null.
std::vector<double> numbers(const ListValue& list) {
    // An entry that does not convert still takes its slot, so three entries always give three
    // numbers and the indexes match those of the other gradient lists.
    std::vector<double> out;
    if (const Ref<Array> array = list.value.asArray())
        for (std::size_t i = 0; i < array->size(); ++i) out.push_back(ReflectConversion::toNumber(array->at(i)).value_or(0));
    return out;
}

// Works as the number list does, with the colour conversion: an unreadable entry becomes colour 0
// in its place, and null gives an empty list.
std::vector<uint32_t> colors(const ListValue& list) {
    std::vector<uint32_t> out;
    if (const Ref<Array> array = list.value.asArray())
        for (std::size_t i = 0; i < array->size(); ++i) out.push_back(ReflectConversion::toColor(array->at(i)).value_or(0));
    return out;
}

}  // namespace

void registerControlsGradientTextElements(ReflectRegistry& registry) {
    using G = Gradient;
    // The three lists are set one by one, and nothing here compares their lengths. Each read
    // builds a new array, so changing a list that was read has no effect until it is assigned
    // again.
    registry.add(ReflectClassBuilder<G>("ui.controls.support.Gradient")
                     .group(kLayoutElements)
                     .constructor<>()
                     .property("fillType", &G::fillType, [](G& g, std::string type) { g.setFillType(std::move(type)); })
                     .property("rotation", &G::rotation, &G::setRotation)
                     .property<ListValue>(
                         "colors", [](const G& g) { return listOf(g.colors()); },
                         [](G& g, const ListValue& list) { g.setColors(colors(list)); })
                     .property<ListValue>(
                         "alphas", [](const G& g) { return listOf(g.alphas()); },
                         [](G& g, const ListValue& list) { g.setAlphas(numbers(list)); })
                     .property<ListValue>(
                         "ratios", [](const G& g) { return listOf(g.ratios()); },
                         [](G& g, const ListValue& list) { g.setRatios(numbers(list)); }));

    using R = VTGTextFieldTextRenderer;
    registry.add(ReflectClassBuilder<R>("ui.controls.text.VTGTextFieldTextRenderer")
                     .group(kLayoutElements)
                     .extends<ui::TextFieldTextRenderer>()
                     .constructor<>()
                     .property<GradientFilterList>(
                         "nativeFilters", [](const R& r) { return GradientFilterList{r.nativeFilterList()}; },
                         [](R& r, GradientFilterList list) { r.setNativeFilterList(std::move(list.entries)); })
                     .property("smoothing", &R::smoothing, [](R& r, std::string s) { r.setSmoothing(std::move(s)); })
                     .property("minSize", &R::minSize, &R::setMinSize));
}

}  // namespace lumi
