/*
 * Makes the text field available to layouts by name: registerTextClasses adds one class entry with
 * its constructor and its named properties. Properties held in the field's TextFormat are read
 * through a small getter maker, and those for which TextField has no setter of its own are written
 * through the matching setter maker. Enum properties are written as words, which the
 * reflectChoices overloads pair with enum numbers.
 */
#include "platform/text/TextClasses.h"

#include <optional>
#include <string>
#include <utility>

#include "platform/display/DisplayObject.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"

namespace lumi {

namespace {

// Each enum has its own list because words and numbers repeat between them: "center" is 1 in both
// HAlign and VAlign.
constexpr ReflectChoice kHAligns[] = {{"left", static_cast<long long>(HAlign::Left)},
                                      {"center", static_cast<long long>(HAlign::Center)},
                                      {"right", static_cast<long long>(HAlign::Right)}};
constexpr ReflectChoice kVAligns[] = {{"top", static_cast<long long>(VAlign::Top)},
                                      {"center", static_cast<long long>(VAlign::Center)},
                                      {"bottom", static_cast<long long>(VAlign::Bottom)}};
// The written word may differ from the enumerator: "bothDirections" selects Both.
constexpr ReflectChoice kAutoSizes[] = {{"none", static_cast<long long>(TextField::AutoSize::None)},
                                        {"horizontal", static_cast<long long>(TextField::AutoSize::Horizontal)},
                                        {"vertical", static_cast<long long>(TextField::AutoSize::Vertical)},
                                        {"bothDirections", static_cast<long long>(TextField::AutoSize::Both)}};

// A setter of one member of the field's format.
template <typename M>
auto formatSetter(M TextFormat::*member) {
    // Copies the whole format, changes one member and hands it back through setFormat, which marks
    // the layout stale. Writing hAlign this way leaves the font, size and other members as they
    // were.
    return [member](TextField& field, M value) {
        TextFormat format = field.format();
        format.*member = std::move(value);
        field.setFormat(std::move(format));
    };
}
template <typename M>
auto formatGetter(M TextFormat::*member) {
    // The explicit return type keeps this a reference into the field's own format instead of a
    // copy, so it must not outlive the field.
    return [member](const TextField& field) -> const M& { return field.format().*member; };
}

}  // namespace

// The pointer only selects the overload by its type and is never read. The spans stay valid for
// the whole run because the arrays are static.
std::span<const ReflectChoice> reflectChoices(const HAlign*) { return kHAligns; }
std::span<const ReflectChoice> reflectChoices(const VAlign*) { return kVAligns; }
std::span<const ReflectChoice> reflectChoices(const TextField::AutoSize*) { return kAutoSizes; }

// The constructor lambda captures both shared pointers by value, so the font sources live as long
// as the registered constructor does.
void registerTextClasses(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts,
                         std::shared_ptr<DeviceFonts> deviceFonts) {
    using Text = std::optional<std::string>;
    registry.add(ReflectClassBuilder<TextField>("scene.text.TextField")
                     .group(kLayoutElements)
                     .extends<DisplayObject>()
                     .constructor([fonts, deviceFonts](double width, double height, Text text, Text fontName,
                                          std::optional<double> fontSize, std::optional<RgbColor> color) {
                         // Omitted arguments fall back to empty text and the TextFormat defaults:
                         // with no fontSize the size stays 0, which draws a bitmap font at its own
                         // size.
                         auto field = std::make_shared<TextField>(fonts, width, height, text.value_or(""),
                                                                  TextFormat::of(fontName, fontSize, color));
                         // Without device fonts, a name no bitmap font has ends up in fontError()
                         // instead of a native field.
                         if (deviceFonts) field->setDeviceFonts(deviceFonts);
                         return field;
                     })
                     .property("text", &TextField::text, &TextField::setText)
                     .property("fontName", formatGetter(&TextFormat::font), &TextField::setFontName)
                     .property("fontSize", formatGetter(&TextFormat::size), &TextField::setFontSize)
                     .property<RgbColor>("color", formatGetter(&TextFormat::color), &TextField::setColor)
                     .property("hAlign", formatGetter(&TextFormat::hAlign), formatSetter(&TextFormat::hAlign))
                     .property("vAlign", formatGetter(&TextFormat::vAlign), formatSetter(&TextFormat::vAlign))
                     .property("kerning", formatGetter(&TextFormat::kerning), formatSetter(&TextFormat::kerning))
                     .property("letterSpacing", formatGetter(&TextFormat::letterSpacing),
                               formatSetter(&TextFormat::letterSpacing))
                     .property("leading", formatGetter(&TextFormat::leading), formatSetter(&TextFormat::leading))
                     .property("autoScale", &TextField::autoScale, &TextField::setAutoScale)
                     .property("autoSize", &TextField::autoSize, &TextField::setAutoSize)
                     .property("wordWrap", &TextField::wordWrap, &TextField::setWordWrap)
                     .property("batchable", &TextField::batchable, &TextField::setBatchable));
}

}  // namespace lumi
