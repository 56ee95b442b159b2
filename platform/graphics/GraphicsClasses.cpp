/*
 * Describes the bitmap filter classes to the reflection registry, so that other code can construct
 * them and reach their settings by name. A filter class gets a builder holding its group, base,
 * constructor and properties, and the builder is then moved into the registry. Constructor
 * arguments are optional for the three bitmap filters: one that is left out keeps the value of a
 * default-constructed Settings. Property writes go through the filter's whole settings: copy them,
 * change one field, hand the copy to setSettings.
 */
#include "platform/graphics/GraphicsClasses.h"

#include <memory>
#include <optional>

#include "platform/display/DisplayFilter.h"
#include "platform/graphics/BlurFilter.h"
#include "platform/graphics/DropShadowFilter.h"
#include "platform/graphics/FilterChain.h"
#include "platform/graphics/GlowFilter.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"

namespace lumi {
namespace {

// A property of a filter's settings by name: reads the field, writes a changed copy back.
template <class F, class V, class S>
auto getter(V S::*field) {
    // The member pointer is captured by value, so the lambda outlives this call. Its deduced
    // return type is a plain value, so a reader gets a copy and cannot change the filter's
    // settings behind setSettings.
    return [field](const F& f) { return f.settings().*field; };
}
template <class F, class V, class S>
auto setter(V S::*field) {
    // The field is not written in place: the filter sees the change only through setSettings.
    // Setting blurX to 8 hands back the old blurY and quality unchanged beside the new blurX.
    return [field](F& f, V v) {
        S s = f.settings();
        s.*field = v;
        f.setSettings(s);
    };
}

// F stands first in the template list because it cannot be deduced from the arguments; call sites
// name it, and Builder, V and S follow from b and the member pointer. The property's type is thus
// the field's own type.
template <class F, class Builder, class V, class S>
Builder& setting(Builder& b, const char* name, V S::*field) {
    return b.property(name, getter<F>(field), setter<F>(field));
}

// Out of line: built inline into the registry's argument slots, GCC takes the optional
// settings for uninitialised.
[[gnu::noinline]] std::shared_ptr<GlowFilter> makeGlow(const std::optional<RgbColor>& color,
                                                       const std::optional<double>& alpha,
                                                       const std::optional<double>& blurX,
                                                       const std::optional<double>& blurY,
                                                       const std::optional<double>& strength,
                                                       const std::optional<int>& quality,
                                                       const std::optional<bool>& inner,
                                                       const std::optional<bool>& knockout) {
    // Starts from the defaults of the settings, so the lines below only override what the caller
    // passed.
    GlowFilter::Settings s;
    // An if instead of value_or, which would need the default s.color as an RgbColor too; here
    // only the passed colour is converted to the field's type.
    if (color) s.color = *color;
    s.alpha = alpha.value_or(s.alpha);
    s.blurX = blurX.value_or(s.blurX);
    s.blurY = blurY.value_or(s.blurY);
    s.strength = strength.value_or(s.strength);
    s.quality = quality.value_or(s.quality);
    s.inner = inner.value_or(s.inner);
    s.knockout = knockout.value_or(s.knockout);
    return std::make_shared<GlowFilter>(s);
}

// Takes the nine positional arguments of the shadow. The settings knockout and hideObject have no
// argument here: they keep their defaults until they are set as properties. It stays out of line
// for the same reason as makeGlow.
[[gnu::noinline]] std::shared_ptr<DropShadowFilter> makeShadow(
    const std::optional<double>& distance, const std::optional<double>& angle, const std::optional<RgbColor>& color,
    const std::optional<double>& alpha, const std::optional<double>& blurX, const std::optional<double>& blurY,
    const std::optional<double>& strength, const std::optional<int>& quality, const std::optional<bool>& inner) {
    DropShadowFilter::Settings s;
    s.distance = distance.value_or(s.distance);
    s.angle = angle.value_or(s.angle);
    if (color) s.color = *color;
    s.alpha = alpha.value_or(s.alpha);
    s.blurX = blurX.value_or(s.blurX);
    s.blurY = blurY.value_or(s.blurY);
    s.strength = strength.value_or(s.strength);
    s.quality = quality.value_or(s.quality);
    s.inner = inner.value_or(s.inner);
    return std::make_shared<DropShadowFilter>(s);
}

}  // namespace

void registerGraphicsClasses(ReflectRegistry& registry) {
    // An interface without a constructor: it gives the three filters below a common base, which in
    // turn is a DisplayFilter.
    registry.add(ReflectClassBuilder<BitmapFilter>("scene.graphics.BitmapFilter").interface().extends<DisplayFilter>());

    {
        using S = BlurFilter::Settings;
        // The builder is a named local because setting() takes it by reference and adds one
        // property at a time. The braces around the block let the next class use the names S and b
        // again.
        ReflectClassBuilder<BlurFilter> b("scene.graphics.BlurFilter");
        b.group(kLayoutElements).extends<BitmapFilter>().constructor(
            [](std::optional<double> blurX, std::optional<double> blurY, std::optional<int> quality) {
                // With only blurX given as 8, blurX becomes 8 while blurY and quality keep the
                // defaults of S.
                S s;
                s.blurX = blurX.value_or(s.blurX);
                s.blurY = blurY.value_or(s.blurY);
                s.quality = quality.value_or(s.quality);
                return std::make_shared<BlurFilter>(s);
            });
        setting<BlurFilter>(b, "blurX", &S::blurX);
        setting<BlurFilter>(b, "blurY", &S::blurY);
        setting<BlurFilter>(b, "quality", &S::quality);
        // Moving the builder ends its use, so further properties have to be added above this line.
        registry.add(std::move(b));
    }
    {
        using S = GlowFilter::Settings;
        ReflectClassBuilder<GlowFilter> b("scene.graphics.GlowFilter");
        b.group(kLayoutElements).extends<BitmapFilter>().constructor(
            [](std::optional<RgbColor> color, std::optional<double> alpha, std::optional<double> blurX,
               std::optional<double> blurY, std::optional<double> strength, std::optional<int> quality,
               std::optional<bool> inner, std::optional<bool> knockout) {
                // The parameters of this lambda follow the order in which a layout writes the
                // arguments; makeGlow takes them in the same order. Several neighbours share a
                // type, so swapping two of them would still compile.
                return makeGlow(color, alpha, blurX, blurY, strength, quality, inner, knockout);
            });
        // Written by hand instead of with setting(), which would give the property the field's own
        // type. Here the property is an RgbColor on both sides: the getter converts explicitly and
        // the setter assigns the RgbColor to the field.
        b.property<RgbColor>("color", [](const GlowFilter& f) { return RgbColor(f.settings().color); },
                             [](GlowFilter& f, RgbColor c) {
                                 S s = f.settings();
                                 s.color = c;
                                 f.setSettings(s);
                             });
        setting<GlowFilter>(b, "alpha", &S::alpha);
        setting<GlowFilter>(b, "blurX", &S::blurX);
        setting<GlowFilter>(b, "blurY", &S::blurY);
        setting<GlowFilter>(b, "strength", &S::strength);
        setting<GlowFilter>(b, "quality", &S::quality);
        setting<GlowFilter>(b, "inner", &S::inner);
        setting<GlowFilter>(b, "knockout", &S::knockout);
        registry.add(std::move(b));
    }
    {
        using S = DropShadowFilter::Settings;
        ReflectClassBuilder<DropShadowFilter> b("scene.graphics.DropShadowFilter");
        b.group(kLayoutElements).extends<BitmapFilter>().constructor(
            [](std::optional<double> distance, std::optional<double> angle, std::optional<RgbColor> color,
               std::optional<double> alpha, std::optional<double> blurX, std::optional<double> blurY,
               std::optional<double> strength, std::optional<int> quality, std::optional<bool> inner) {
                // Distance and angle come ahead of the colour here, unlike in the glow, so the two
                // argument lists are not interchangeable.
                return makeShadow(distance, angle, color, alpha, blurX, blurY, strength, quality, inner);
            });
        setting<DropShadowFilter>(b, "distance", &S::distance);
        setting<DropShadowFilter>(b, "angle", &S::angle);
        b.property<RgbColor>("color", [](const DropShadowFilter& f) { return RgbColor(f.settings().color); },
                             [](DropShadowFilter& f, RgbColor c) {
                                 S s = f.settings();
                                 s.color = c;
                                 f.setSettings(s);
                             });
        setting<DropShadowFilter>(b, "alpha", &S::alpha);
        setting<DropShadowFilter>(b, "blurX", &S::blurX);
        setting<DropShadowFilter>(b, "blurY", &S::blurY);
        setting<DropShadowFilter>(b, "strength", &S::strength);
        setting<DropShadowFilter>(b, "quality", &S::quality);
        setting<DropShadowFilter>(b, "inner", &S::inner);
        // This and hideObject can be set only by name, since the constructor above does not take
        // them.
        setting<DropShadowFilter>(b, "knockout", &S::knockout);
        setting<DropShadowFilter>(b, "hideObject", &S::hideObject);
        registry.add(std::move(b));
    }
    using Filter = std::shared_ptr<BitmapFilter>;
    // The chain extends DisplayFilter directly and not BitmapFilter, while its constructor takes
    // BitmapFilter pointers. It is therefore described as a filter for an element, not as one of
    // the filters it can hold.
    registry.add(ReflectClassBuilder<FilterChain>("scene.graphics.FilterChain")
                     .group(kLayoutElements)
                     .extends<DisplayFilter>()
                     .constructor([](Filter a, std::optional<Filter> b, std::optional<Filter> c, std::optional<Filter> d) {
                         // Only the first filter is a required argument.
                         std::vector<Filter> list{a};
                         // The test needs both halves: f tells whether the argument was passed, *f
                         // whether the passed pointer is set. Gaps close and the order stays: with
                         // b null and c given, the list is a, c.
                         for (const auto& f : {b, c, d})
                             if (f && *f) list.push_back(*f);
                         return std::make_shared<FilterChain>(std::move(list));
                     }));
}

}  // namespace lumi
