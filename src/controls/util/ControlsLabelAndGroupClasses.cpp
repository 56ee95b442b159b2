/*
 * Describes three elements to the layout registry: a bitmap-font text renderer, the label that
 * exposes such a renderer, and a stacking group. Each gets its own registration function, and the
 * public function at the end runs them. Text formats cross the boundary as shared copies, while
 * animation templates arrive as plain objects and are parsed on assignment. A template that cannot
 * be parsed is reported and treated as no template, so a bad definition does not stop the layout
 * from loading.
 */
#include "controls/util/ControlsLabelAndGroupClasses.h"

#include <optional>
#include <string>

#include "controls/animations/AnimationTween.h"
#include "controls/layout/extensions/LayoutGroup.h"
#include "controls/ui/controls/AnimatedLabel.h"
#include "controls/ui/controls/text/AnimatedBitmapFontTextRenderer.h"
#include "core/error/ErrorReporting.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/Label.h"
#include "platform/value/Object.h"

namespace lumi {
namespace {

using Format = std::shared_ptr<ui::BitmapFontTextFormat>;

// Makes a new shared copy at each read. A layout or timeline that changes the format it got must
// assign it back through the property for the renderer to see the change. No format reads as null.
Format copyOf(const std::optional<ui::BitmapFontTextFormat>& format) {
    return format ? std::make_shared<ui::BitmapFontTextFormat>(*format) : nullptr;
}

// The way back from the shared form: the renderer receives its own copy by value, so later changes
// to the caller's object do not reach it. Null becomes no format.
std::optional<ui::BitmapFontTextFormat> formatOf(const Format& format) {
    return format ? std::optional<ui::BitmapFontTextFormat>(*format) : std::nullopt;
}

// A definition from the layout's plain object; none for null, and none (reported) for one that
// does not parse.
std::shared_ptr<AnimationTween> definitionOf(const PlainObjectValue& object) {
    // Tested before parsing so that clearing a template on purpose is not reported as an error.
    if (object.value.isNullish()) return nullptr;
    // Only the platform's Error is caught here. An exception of another type passes through to
    // whoever set the property.
    try {
        return std::make_shared<AnimationTween>(object.value);
    } catch (const Error& e) {
        auto details = Object::make();
        // The element name is fixed, as the templates of the animated label are the only callers.
        // The report does not say which of the three templates failed; the parser's message is the
        // only hint.
        details->set("element", "AnimatedLabel");
        ErrorReporting::current().reportClientError("Animated label definition unreadable", e.what(), std::nullopt,
                                                    std::nullopt, Value(details));
        // The setter still runs with this null, so an unreadable definition replaces an earlier
        // template and does not leave it in place.
        return nullptr;
    }
}

// Properties given as member pointers go straight to the renderer. Those given as lambdas adapt a
// type, as the two text formats do, or move a text argument into the setter.
void registerRenderer(ReflectRegistry& registry) {
    using R = AnimatedBitmapFontTextRenderer;
    // Both format properties convert between the renderer's optional value and the shared pointer
    // the registry handles, using the two helpers above. Reading and then assigning the same
    // format therefore gives the renderer an equal copy.
    registry.add(ReflectClassBuilder<R>("ui.controls.text.AnimatedBitmapFontTextRenderer")
                     .group(kLayoutElements)
                     .extends<ui::TextRenderer>()
                     .constructor<>()
                     .property("charPivotX", &R::charPivotX, &R::setCharPivotX)
                     .property("charPivotY", &R::charPivotY, &R::setCharPivotY)
                     .property("inStagger", &R::inStagger, &R::setInStagger)
                     .property("outStagger", &R::outStagger, &R::setOutStagger)
                     .property("idleStagger", &R::idleStagger, &R::setIdleStagger)
                     .property("skipSameCharacter", &R::skipSameCharacter, &R::setSkipSameCharacter)
                     .property(
                         "textFormat", [](const R& r) { return copyOf(r.textFormat()); },
                         [](R& r, Format f) { r.setTextFormat(formatOf(f)); })
                     .property(
                         "disabledTextFormat", [](const R& r) { return copyOf(r.disabledTextFormat()); },
                         [](R& r, Format f) { r.setDisabledTextFormat(formatOf(f)); })
                     .property("smoothing", &R::smoothing, [](R& r, std::string s) { r.setSmoothing(std::move(s)); })
                     .readOnly("isAnimating", &R::isAnimating)
                     .operation("forceDraw", [](R& r) { r.forceDraw(); }));
}

// Builds on the kit label and adds its own text, font and animation settings. The three templates
// are write-only because the parsed tween is not turned back into a plain object.
void registerLabel(ReflectRegistry& registry) {
    using L = AnimatedLabel;
    // The text renderer is read through a const_cast, since getters receive a const label while
    // the accessor is called on a mutable one. The renderer handed out can be changed by the
    // caller, even though the property itself cannot be assigned.
    registry.add(ReflectClassBuilder<L>("ui.controls.AnimatedLabel")
                     .group(kLayoutElements)
                     .extends<ui::Label>()
                     .constructor<>()
                     .property("text", [](const L& l) { return l.text(); }, [](L& l, std::string t) { l.setText(std::move(t)); })
                     .property<Value>(
                         "fontName", [](const L& l) { return l.fontName().empty() ? Value::null() : Value(l.fontName()); },
                         [](L& l, const Value& v) {
                             // Anything that is not a text, null included, clears the font name.
                             // The getter gives null for an empty name, so a value read from an
                             // unset label can be written back without setting a name.
                             const auto name = v.asString();
                             l.setFontName(name ? std::optional<std::string>(std::string(*name)) : std::nullopt);
                         })
                     .property<RgbColor>("color", &L::color, &L::setColor)
                     .property("align", &L::align, [](L& l, std::string a) { l.setAlign(std::move(a)); })
                     .property("clip", &L::clip, &L::setClip)
                     .property("shrinkToFit", &L::shrinkToFit, &L::setShrinkToFit)
                     .property("inStagger", &L::inStagger, &L::setInStagger)
                     .property("outStagger", &L::outStagger, &L::setOutStagger)
                     .property("idleStagger", &L::idleStagger, &L::setIdleStagger)
                     .writeOnly<PlainObjectValue>("inAnimationTemplate",
                                                  [](L& l, const PlainObjectValue& v) { l.setInAnimationTemplate(definitionOf(v)); })
                     .writeOnly<PlainObjectValue>("outAnimationTemplate",
                                                  [](L& l, const PlainObjectValue& v) { l.setOutAnimationTemplate(definitionOf(v)); })
                     .writeOnly<PlainObjectValue>(
                         "idleAnimationTemplate", [](L& l, const PlainObjectValue& v) { l.setIdleAnimationTemplate(definitionOf(v)); })
                     .readOnly<std::shared_ptr<AnimatedBitmapFontTextRenderer>>(
                         "textRenderer", [](const L& l) { return const_cast<L&>(l).textRenderer(); }));
}

// Registers the group as a kit control. The direction and the two alignments are passed on as free
// text, so no check of their spelling happens at this level.
void registerGroup(ReflectRegistry& registry) {
    using G = LayoutGroup;
    // The single padding property and the four side paddings call separate setters. The last three
    // properties are results of the group's own layout and cannot be assigned.
    registry.add(ReflectClassBuilder<G>("layout.extensions.LayoutGroup")
                     .group(kLayoutElements)
                     .extends<ui::Control>()
                     .constructor<>()
                     .property("leaveChildrenAlone", &G::leaveChildrenAlone, &G::setLeaveChildrenAlone)
                     .property("direction", &G::direction, [](G& g, std::string d) { g.setDirection(std::move(d)); })
                     .property("skipInvisible", &G::skipInvisible, &G::setSkipInvisible)
                     .property("gap", &G::gap, &G::setGap)
                     .property("reverse", &G::reverse, &G::setReverse)
                     .property("paddingTop", &G::paddingTop, &G::setPaddingTop)
                     .property("paddingRight", &G::paddingRight, &G::setPaddingRight)
                     .property("paddingBottom", &G::paddingBottom, &G::setPaddingBottom)
                     .property("paddingLeft", &G::paddingLeft, &G::setPaddingLeft)
                     .property("padding", &G::padding, &G::setPadding)
                     .property("horizontalAlign", &G::horizontalAlign, [](G& g, std::string a) { g.setHorizontalAlign(std::move(a)); })
                     .property("verticalAlign", &G::verticalAlign, [](G& g, std::string a) { g.setVerticalAlign(std::move(a)); })
                     .readOnly("contentWidth", &G::contentWidth)
                     .readOnly("contentHeight", &G::contentHeight)
                     .readOnly("numVisibleChildren", &G::numVisibleChildren));
}

}  // namespace

void registerControlsLabelAndGroupElements(ReflectRegistry& registry) {
    // The renderer goes in ahead of the label, whose textRenderer property gives out that type.
    // The group depends on neither of them.
    registerRenderer(registry);
    registerLabel(registry);
    registerGroup(registry);
}

}  // namespace lumi
