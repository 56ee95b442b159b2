/*
 * Publishes the kit's classes to the reflection registry, so that layouts and other callers can
 * make them and reach their properties by name. registerUiClasses() adds value types first, then
 * layouts, then controls, and a base declared here is added before the classes that extend it.
 * Small adapters stand between native types and published ones: optional formats travel as shared
 * copies, null stands for no format, and the text field renderer's formats are converted in both
 * directions.
 */
#include "platform/ui/UiClasses.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/error/Error.h"
#include "platform/geom/Rectangle.h"
#include "platform/graphics/BitmapFilter.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/texture/Texture.h"
#include "platform/ui/AnchorLayout.h"
#include "platform/ui/AnchorLayoutData.h"
#include "platform/ui/BitmapFontTextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageSkin.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LinearLayout.h"
#include "platform/ui/SliceImage.h"
#include "platform/ui/TextBlockTextRenderer.h"
#include "platform/ui/TextFieldTextRenderer.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/ToggleButton.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::ui {
namespace {

// The words under which the enum values are published. A new enumerator needs an entry here to get
// a word; the casts only store the value in the integer type that a ReflectChoice holds.
constexpr ReflectChoice kHorizontal[] = {{"left", static_cast<long long>(HorizontalAlign::Left)},
                                         {"center", static_cast<long long>(HorizontalAlign::Center)},
                                         {"right", static_cast<long long>(HorizontalAlign::Right)},
                                         {"justify", static_cast<long long>(HorizontalAlign::Justify)}};
// The centre is called "middle" here, while the horizontal table says "center"; the two words are
// not interchangeable.
constexpr ReflectChoice kVertical[] = {{"top", static_cast<long long>(VerticalAlign::Top)},
                                       {"middle", static_cast<long long>(VerticalAlign::Middle)},
                                       {"bottom", static_cast<long long>(VerticalAlign::Bottom)},
                                       {"justify", static_cast<long long>(VerticalAlign::Justify)}};
constexpr ReflectChoice kDirections[] = {{"horizontal", static_cast<long long>(Slider::Direction::Horizontal)},
                                         {"vertical", static_cast<long long>(Slider::Direction::Vertical)}};

using Object = std::shared_ptr<DisplayObject>;
using Num = std::optional<double>;

CharFormat toCharFormat(const TextStyle& s) {
    CharFormat f;
    if (!s.font.empty()) f.font = s.font;
    if (!std::isnan(s.size)) f.size = s.size;
    f.color = s.color;
    f.bold = s.bold;
    f.italic = s.italic;
    f.underline = s.underline;
    // Mapped by name instead of cast, so the two enums need not share their numbering. Whatever is
    // not center, right or justify becomes left.
    f.align = s.align == HorizontalAlign::Center ? TextAlign::Center
              : s.align == HorizontalAlign::Right ? TextAlign::Right
              : s.align == HorizontalAlign::Justify ? TextAlign::Justify
                                                    : TextAlign::Left;
    f.letterSpacing = s.letterSpacing;
    f.leading = s.leading;
    f.kerning = s.kerning;
    return f;
}

// The way back, for the getters. It copies without asking what was set, so the round trip is not
// exact: a style without a size that goes through toCharFormat() comes back with CharFormat's
// default size in place of NaN.
TextStyle fromCharFormat(const CharFormat& f) {
    TextStyle s;
    s.font = f.font;
    s.size = f.size;
    s.color = f.color;
    s.bold = f.bold;
    s.italic = f.italic;
    s.underline = f.underline;
    s.align = f.align == TextAlign::Center ? HorizontalAlign::Center
              : f.align == TextAlign::Right ? HorizontalAlign::Right
              : f.align == TextAlign::Justify ? HorizontalAlign::Justify
                                              : HorizontalAlign::Left;
    s.letterSpacing = f.letterSpacing;
    s.leading = f.leading;
    s.kerning = f.kerning;
    return s;
}

// Lets a getter hand out an optional value as a shared object, with null for an empty one. Every
// call makes a new copy, so changing a field of the result does not reach the owner; the object
// has to be written back through the property's setter.
template <typename T>
std::shared_ptr<T> copyOf(const std::optional<T>& v) {
    return v ? std::make_shared<T>(*v) : nullptr;
}

// Publishes the skin of one state as a property of its own, so that "upSkin" reads and writes the
// button's skin for its up state. The lambdas capture a string_view, which copies no characters:
// the state's text must live as long as the registered property, as a string literal does.
template <typename B>
void skinProperty(ReflectClassBuilder<B>& b, const char* name, std::string_view state) {
    b.property(
        name, [state](const B& button) { return button.getSkinForState(state); },
        [state](B& button, Object skin) { button.setSkinForState(state, std::move(skin)); });
}

// Registers a linear layout under the given name. The horizontal and the vertical layout offer the
// same members, so one list serves both, and a property added here must exist in both classes. The
// builder's type depends on L, which is why calls with explicit template arguments need the word
// template; without it the compiler would read the angle bracket as a comparison.
template <typename L>
void linearLayout(ReflectRegistry& registry, const char* name) {
    registry.add(ReflectClassBuilder<L>(name)
                     .group(kLayoutElements)
                     .template extends<Layout>()
                     .template constructor<>()
                     .property("gap", &L::gap, &L::setGap)
                     .property("paddingTop", &L::paddingTop, &L::setPaddingTop)
                     .property("paddingRight", &L::paddingRight, &L::setPaddingRight)
                     .property("paddingBottom", &L::paddingBottom, &L::setPaddingBottom)
                     .property("paddingLeft", &L::paddingLeft, &L::setPaddingLeft)
                     .property("padding", &L::padding, &L::setPadding)
                     .property("horizontalAlign", &L::horizontalAlign, &L::setHorizontalAlign)
                     .property("verticalAlign", &L::verticalAlign, &L::setVerticalAlign)
                     .property("typicalItemWidth", &L::typicalItemWidth, &L::setTypicalItemWidth)
                     .property("typicalItemHeight", &L::typicalItemHeight, &L::setTypicalItemHeight)
                     .property("useVirtualLayout", &L::useVirtualLayout, &L::setUseVirtualLayout));
}

// The plain objects that controls and text renderers are given: text formats, font style sets and
// sliced textures. They hold data and are not display objects, so none of them extends a class
// here.
void registerValues(ReflectRegistry& registry) {
    // The published name TextFormat stands for the native TextStyle. It is also the type that the
    // font style set and the text field renderer hand out for their formats.
    registry.add(ReflectClassBuilder<TextStyle>("control.text.TextFormat")
                     .group(kLayoutElements)
                     .constructor([](std::optional<std::string> font, Num size, std::optional<RgbColor> color) {
                         // An argument left out keeps the member's default instead of being
                         // overwritten with an empty value, so a format made with a font alone
                         // still has the size and color that TextStyle starts with.
                         auto s = std::make_shared<TextStyle>();
                         if (font) s->font = *font;
                         if (size) s->size = *size;
                         if (color) s->color = *color;
                         return s;
                     })
                     .field("font", &TextStyle::font)
                     .field("size", &TextStyle::size)
                     .field<RgbColor>("color", &TextStyle::color)
                     .field("bold", &TextStyle::bold)
                     .field("italic", &TextStyle::italic)
                     .field("underline", &TextStyle::underline)
                     .field("align", &TextStyle::align)
                     .field("letterSpacing", &TextStyle::letterSpacing)
                     .field("leading", &TextStyle::leading)
                     .field("kerning", &TextStyle::kerning));
    // Bitmap fonts have a format type of their own. It names its font through fontName and
    // switches kerning with isKerningEnabled, and it publishes no bold, italic or underline, so it
    // cannot stand in for a TextFormat.
    registry.add(ReflectClassBuilder<BitmapFontTextFormat>("control.text.BitmapFontTextFormat")
                     .group(kLayoutElements)
                     .constructor([](std::optional<std::string> font, Num size, std::optional<RgbColor> color) {
                         auto f = std::make_shared<BitmapFontTextFormat>();
                         if (font) f->fontName = *font;
                         if (size) f->size = *size;
                         if (color) f->color = *color;
                         return f;
                     })
                     .field("fontName", &BitmapFontTextFormat::fontName)
                     .field("size", &BitmapFontTextFormat::size)
                     .field<RgbColor>("color", &BitmapFontTextFormat::color)
                     .field("align", &BitmapFontTextFormat::align)
                     .field("letterSpacing", &BitmapFontTextFormat::letterSpacing)
                     .field("isKerningEnabled", &BitmapFontTextFormat::isKerningEnabled));
    using Styles = FontStylesSet;
    using StylePtr = std::shared_ptr<TextStyle>;
    // The base format is always there, so its getter always returns a copy, and writing null puts
    // a default TextStyle in its place. The disabled and selected formats are optional: null
    // removes them, and they read as null while absent. To change one field, read the format,
    // change the copy and assign it again; changing the copy alone does nothing to the set.
    registry.add(ReflectClassBuilder<Styles>("control.text.FontStylesSet")
                     .group(kLayoutElements)
                     .constructor<>()
                     .property(
                         "format", [](const Styles& s) { return std::make_shared<TextStyle>(s.format()); },
                         [](Styles& s, StylePtr t) { s.setFormat(t ? *t : TextStyle{}); })
                     .property(
                         "disabledFormat", [](const Styles& s) { return copyOf(s.disabledFormat()); },
                         [](Styles& s, StylePtr t) { s.setDisabledFormat(t ? std::optional<TextStyle>(*t) : std::nullopt); })
                     .property(
                         "selectedFormat", [](const Styles& s) { return copyOf(s.selectedFormat()); },
                         [](Styles& s, StylePtr t) { s.setSelectedFormat(t ? std::optional<TextStyle>(*t) : std::nullopt); }));
    // The texture is taken by the constructor and has no field, so reflection offers no way to
    // read or replace it later. The two region sizes and the direction stay open to change.
    registry.add(ReflectClassBuilder<Scale3Textures>("control.textures.Scale3Textures")
                     .constructor([](std::shared_ptr<Texture> texture, double first, double second,
                                     std::optional<std::string> direction) {
                         auto t = std::make_shared<Scale3Textures>();
                         // Checked before the object is filled, so no 3-slice without a texture
                         // leaves this constructor.
                         if (!texture) throw Error("A 3-slice texture needs a texture", 0, "ArgumentError");
                         t->texture = std::move(texture);
                         t->firstRegionSize = first;
                         t->secondRegionSize = second;
                         // This direction is plain text, unlike the slider's, which is an enum
                         // with its words in kDirections. Left out, it keeps the default of
                         // Scale3Textures.
                         if (direction) t->direction = *direction;
                         return t;
                     })
                     .field("firstRegionSize", &Scale3Textures::firstRegionSize)
                     .field("secondRegionSize", &Scale3Textures::secondRegionSize)
                     .field("direction", &Scale3Textures::direction));
    // Both arguments are required here. As with the 3-slice, the texture is fixed once the object
    // is made, while the grid can still be replaced through its field.
    registry.add(ReflectClassBuilder<Scale9Textures>("control.textures.Scale9Textures")
                     .constructor([](std::shared_ptr<Texture> texture, Rectangle grid) {
                         if (!texture) throw Error("A 9-slice texture needs a texture", 0, "ArgumentError");
                         auto t = std::make_shared<Scale9Textures>();
                         t->texture = std::move(texture);
                         t->grid = grid;
                         return t;
                     })
                     .field("grid", &Scale9Textures::grid));
}

// Layout and LayoutData are published as interfaces, without constructors, so that the classes
// below can name them as their base. A new layout belongs after them and should extend Layout, the
// type it is published under.
void registerLayouts(ReflectRegistry& registry) {
    registry.add(ReflectClassBuilder<Layout>("control.layout.Layout").interface());
    registry.add(ReflectClassBuilder<LayoutData>("control.layout.LayoutData").interface());
    registry.add(ReflectClassBuilder<AnchorLayout>("control.layout.AnchorLayout")
                     .group(kLayoutElements)
                     .extends<Layout>()
                     .constructor<>());
    linearLayout<HorizontalLayout>(registry, "control.layout.HorizontalLayout");
    linearLayout<VerticalLayout>(registry, "control.layout.VerticalLayout");
    using D = AnchorLayoutData;
    registry.add(ReflectClassBuilder<D>("control.layout.AnchorLayoutData")
                     .group(kLayoutElements)
                     .extends<LayoutData>()
                     .constructor([](Num top, Num right, Num bottom, Num left) {
                         // The arguments run clockwise from the top, and one left out is passed on
                         // as NONE, not as 0. Given 10, nothing, 0 and nothing, the result has top
                         // 10, right NONE, bottom 0 and left NONE. Centers, percentages and anchor
                         // objects are not part of the constructor and are set as properties.
                         return std::make_shared<D>(top.value_or(D::NONE), right.value_or(D::NONE),
                                                    bottom.value_or(D::NONE), left.value_or(D::NONE));
                     })
                     .property("top", &D::top, &D::setTop)
                     .property("right", &D::right, &D::setRight)
                     .property("bottom", &D::bottom, &D::setBottom)
                     .property("left", &D::left, &D::setLeft)
                     .property("horizontalCenter", &D::horizontalCenter, &D::setHorizontalCenter)
                     .property("verticalCenter", &D::verticalCenter, &D::setVerticalCenter)
                     .property("percentWidth", &D::percentWidth, &D::setPercentWidth)
                     .property("percentHeight", &D::percentHeight, &D::setPercentHeight)
                     .property("topAnchorDisplayObject", &D::topAnchor, &D::setTopAnchor)
                     .property("rightAnchorDisplayObject", &D::rightAnchor, &D::setRightAnchor)
                     .property("bottomAnchorDisplayObject", &D::bottomAnchor, &D::setBottomAnchor)
                     .property("leftAnchorDisplayObject", &D::leftAnchor, &D::setLeftAnchor));
}

// Each class lists what it adds and takes the rest from the class it extends, so a property shared
// by the controls belongs in Control's list and not in every class below it.
void registerControls(ReflectRegistry& registry) {
    // Control has no constructor here and is in no layout group: it is published as the common
    // base, and only the classes built on it can be made by name.
    registry.add(ReflectClassBuilder<Control>("control.controls.Control")
                     .extends<DisplayObjectContainer>()
                     .property("width", &Control::width, &Control::setWidth)
                     .property("height", &Control::height, &Control::setHeight)
                     .property("minWidth", &Control::minWidth, &Control::setMinWidth)
                     .property("minHeight", &Control::minHeight, &Control::setMinHeight)
                     .property("maxWidth", &Control::maxWidth, &Control::setMaxWidth)
                     .property("maxHeight", &Control::maxHeight, &Control::setMaxHeight)
                     .property("isEnabled", &Control::isEnabled, &Control::setIsEnabled)
                     .property("layoutData", &Control::layoutData, &Control::setLayoutData)
                     .property("includeInLayout", &Control::includeInLayout, &Control::setIncludeInLayout)
                     .operation("validate", &Control::validate)
                     .operation("invalidate", [](Control& c, std::optional<std::string> flag) {
                         // Without a flag everything is invalidated. The view points into the
                         // string inside the optional parameter, which lives until the lambda
                         // returns, so it holds for the length of this call only.
                         c.invalidate(flag ? std::string_view(*flag) : Invalidation::ALL);
                     }));

    registry.add(ReflectClassBuilder<LayoutGroup>("control.controls.LayoutGroup")
                     .group(kLayoutElements)
                     .extends<Control>()
                     .constructor<>()
                     .property("layout", &LayoutGroup::layout, &LayoutGroup::setLayout)
                     .property("clipContent", &LayoutGroup::clipContent, &LayoutGroup::setClipContent)
                     .property("backgroundSkin", &LayoutGroup::backgroundSkin, &LayoutGroup::setBackgroundSkin));

    // Kept in a variable instead of being passed straight to add(), because the loop further down
    // still has to put the state skins on it.
    ReflectClassBuilder<Button> button("control.controls.Button");
    // The whole padding can only be written, since the four sides may differ; read them one by
    // one. The const_cast is there because a getter receives a const reference, through which this
    // fontStyles() is not reached directly.
    button.group(kLayoutElements)
        .extends<Control>()
        .constructor<>()
        .property("label", &Button::label, &Button::setLabel)
        .property("defaultSkin", &Button::defaultSkin, &Button::setDefaultSkin)
        .property("paddingTop", &Button::paddingTop, &Button::setPaddingTop)
        .property("paddingRight", &Button::paddingRight, &Button::setPaddingRight)
        .property("paddingBottom", &Button::paddingBottom, &Button::setPaddingBottom)
        .property("paddingLeft", &Button::paddingLeft, &Button::setPaddingLeft)
        .writeOnly<double>("padding", &Button::setPadding)
        .property("horizontalAlign", &Button::horizontalAlign, &Button::setHorizontalAlign)
        .property("verticalAlign", &Button::verticalAlign, &Button::setVerticalAlign)
        .property("isLongPressEnabled", &Button::isLongPressEnabled, &Button::setIsLongPressEnabled)
        .property("longPressDuration", &Button::longPressDuration, &Button::setLongPressDuration)
        .property(
            "fontStyles", [](const Button& b) { return const_cast<Button&>(b).fontStyles(); }, &Button::setFontStyles)
        .readOnly("currentState", &Button::currentState);
    // Each pair ties a published name to the state whose skin it stands for. The loop must stay
    // ahead of add(), so that the builder is complete when the registry receives it.
    for (auto [name, state] : {std::pair{"upSkin", Button::STATE_UP}, {"downSkin", Button::STATE_DOWN},
                               {"hoverSkin", Button::STATE_HOVER}, {"disabledSkin", Button::STATE_DISABLED}})
        skinProperty(button, name, state);
    registry.add(button);

    // The label, the paddings and the four plain skins come from Button through extends. Only the
    // selection, the switch that lets a tap flip it, and the skins shown while selected are added.
    ReflectClassBuilder<ToggleButton> toggle("control.controls.ToggleButton");
    toggle.group(kLayoutElements)
        .extends<Button>()
        .constructor<>()
        .property("isSelected", &ToggleButton::isSelected, &ToggleButton::setIsSelected)
        .property("isToggle", &ToggleButton::isToggle, &ToggleButton::setIsToggle);
    // These states are the names that ToggleButton::decorate() builds while selected: "up" turns
    // into "upAndSelected". A state renamed in one place must be renamed in the other, or its skin
    // is stored under a name the button never enters.
    for (auto [name, state] : {std::pair{"upAndSelectedSkin", ToggleButton::STATE_UP_AND_SELECTED},
                               {"downAndSelectedSkin", ToggleButton::STATE_DOWN_AND_SELECTED},
                               {"hoverAndSelectedSkin", ToggleButton::STATE_HOVER_AND_SELECTED},
                               {"disabledAndSelectedSkin", ToggleButton::STATE_DISABLED_AND_SELECTED}})
        skinProperty(toggle, name, state);
    registry.add(toggle);

    // The font property is a shortcut into the base format of the label's font styles, so a layout
    // can name a font without making a TextFormat. The renderer's properties are exchanged as a
    // plain object, copied in both directions.
    registry.add(
        ReflectClassBuilder<Label>("control.controls.Label")
            .group(kLayoutElements)
            .extends<Control>()
            .constructor<>()
            .property("text", &Label::text, &Label::setText)
            .property("wordWrap", &Label::wordWrap, &Label::setWordWrap)
            .property("paddingTop", &Label::paddingTop, &Label::setPaddingTop)
            .property("paddingRight", &Label::paddingRight, &Label::setPaddingRight)
            .property("paddingBottom", &Label::paddingBottom, &Label::setPaddingBottom)
            .property("paddingLeft", &Label::paddingLeft, &Label::setPaddingLeft)
            .writeOnly<double>("padding", &Label::setPadding)
            .property(
                "fontStyles", [](const Label& l) { return const_cast<Label&>(l).fontStyles(); }, &Label::setFontStyles)
            .property(
                "font", [](const Label& l) { return const_cast<Label&>(l).fontStyles()->format().font; },
                [](Label& l, std::string font) {
                    // The style is copied, changed and written back whole, so size, color and the
                    // rest survive a change of font. Only the base format is touched: a disabled
                    // or selected format keeps the font it has.
                    TextStyle s = l.fontStyles()->format();
                    s.font = std::move(font);
                    l.fontStyles()->setFormat(s);
                })
            .property<PlainObjectValue>(
                "textRendererProperties",
                [](const Label& l) {
                    // Each read builds a new object, so adding a member to the result does not
                    // change the label. The namespace is spelled out because plain Object is, in
                    // this scope, the alias for a shared display object.
                    auto o = lumi::Object::make();
                    for (const auto& [k, v] : l.textRendererProperties()) o->set(k, v);
                    return PlainObjectValue(Value(o));
                },
                [](Label& l, PlainObjectValue v) {
                    // A write replaces the set and does not merge into it: assigning an object
                    // with only "a" hands the label a map with only "a", whatever was there
                    // before. A value that is not an object leaves the map empty, so null clears
                    // the properties.
                    std::map<std::string, Value> properties;
                    if (auto o = v.value.asObject())
                        for (const auto& [k, value] : o->members()) properties[k.str()] = value;
                    l.setTextRendererProperties(std::move(properties));
                }));

    // The class is abstract, so it gets no constructor; it gives the renderers below their shared
    // properties. setText() and setFontStyles() are virtual, and the pointers bound here still
    // reach a renderer's own override. numLines() is not const, hence the cast in its getter.
    registry.add(ReflectClassBuilder<TextRenderer>("control.controls.text.TextRenderer")
                     .extends<Control>()
                     .property("text", &TextRenderer::text, &TextRenderer::setText)
                     .property("wordWrap", &TextRenderer::wordWrap, &TextRenderer::setWordWrap)
                     .property("fontStyles", &TextRenderer::fontStyles, &TextRenderer::setFontStyles)
                     .readOnly("numLines", [](const TextRenderer& r) { return const_cast<TextRenderer&>(r).numLines(); }));

    using BF = BitmapFontTextRenderer;
    using BFFormat = std::shared_ptr<BitmapFontTextFormat>;
    // The renderer's own formats are optional. Reading gives a copy, or null when there is none,
    // and writing null takes the format away again.
    registry.add(ReflectClassBuilder<BF>("control.controls.text.BitmapFontTextRenderer")
                     .group(kLayoutElements)
                     .extends<TextRenderer>()
                     .constructor<>()
                     .property(
                         "textFormat", [](const BF& r) { return copyOf(r.textFormat()); },
                         [](BF& r, BFFormat f) { r.setTextFormat(f ? std::optional<BitmapFontTextFormat>(*f) : std::nullopt); })
                     .property(
                         "disabledTextFormat", [](const BF& r) { return copyOf(r.disabledTextFormat()); },
                         [](BF& r, BFFormat f) {
                             r.setDisabledTextFormat(f ? std::optional<BitmapFontTextFormat>(*f) : std::nullopt);
                         })
                     .property("smoothing", &BF::smoothing, &BF::setSmoothing));

    using TF = TextFieldTextRenderer;
    using StylePtr = std::shared_ptr<TextStyle>;
    // Adds the text field renderer's group, constructor and properties to a builder whose name and
    // base the caller has already set. The builder comes in and goes out by value, so the finished
    // copy is the one returned and has to be passed to add().
    auto textField = [](auto builder) {
        // The renderer keeps CharFormat while the published type is TextStyle, so both formats are
        // converted on each read and each write. A change to a format that was read takes effect
        // only when it is assigned again.
        builder.group(kLayoutElements)
            .template constructor<>()
            .property("isHTML", &TF::isHTML, &TF::setIsHTML)
            .property(
                "textFormat",
                [](const TF& r) { return r.textFormat() ? std::make_shared<TextStyle>(fromCharFormat(*r.textFormat())) : nullptr; },
                [](TF& r, StylePtr s) { r.setTextFormat(s ? std::optional<CharFormat>(toCharFormat(*s)) : std::nullopt); })
            .property(
                "disabledTextFormat",
                [](const TF& r) {
                    return r.disabledTextFormat() ? std::make_shared<TextStyle>(fromCharFormat(*r.disabledTextFormat())) : nullptr;
                },
                [](TF& r, StylePtr s) {
                    r.setDisabledTextFormat(s ? std::optional<CharFormat>(toCharFormat(*s)) : std::nullopt);
                })
            .property("embedFonts", &TF::embedFonts, &TF::setEmbedFonts)
            .property("background", &TF::background, &TF::setBackground)
            .template property<RgbColor>("backgroundColor", &TF::backgroundColor, &TF::setBackgroundColor)
            .property("border", &TF::border, &TF::setBorder)
            .template property<RgbColor>("borderColor", &TF::borderColor, &TF::setBorderColor)
            .property("condenseWhite", &TF::condenseWhite, &TF::setCondenseWhite)
            .property("displayAsPassword", &TF::displayAsPassword, &TF::setDisplayAsPassword)
            .property("antiAliasType", &TF::antiAliasType, &TF::setAntiAliasType)
            .property("gridFitType", &TF::gridFitType, &TF::setGridFitType)
            .property("sharpness", &TF::sharpness, &TF::setSharpness)
            .property("thickness", &TF::thickness, &TF::setThickness)
            .property("styleSheet", &TF::styleSheet, &TF::setStyleSheet)
            .property(
                "nativeFilters", [](const TF& r) { return r.nativeFilters(); },
                [](TF& r, std::vector<std::shared_ptr<BitmapFilter>> filters) { r.setNativeFilters(std::move(filters)); })
            .property("updateSnapshotOnScaleChange", &TF::updateSnapshotOnScaleChange, &TF::setUpdateSnapshotOnScaleChange)
            .readOnly("snapshotWidth", &TF::snapshotWidth)
            .readOnly("snapshotHeight", &TF::snapshotHeight);
        return builder;
    };
    registry.add(textField(ReflectClassBuilder<TF>("control.controls.text.TextFieldTextRenderer").extends<TextRenderer>()));
    // Has a name and a constructor of its own and nothing more; its properties are those of the
    // text field renderer, so one added there appears here as well.
    registry.add(ReflectClassBuilder<TextBlockTextRenderer>("control.controls.text.TextBlockTextRenderer")
                     .group(kLayoutElements)
                     .extends<TF>()
                     .constructor<>());

    // Unlike on Button and Label, the font styles cannot be replaced here, only read. What is
    // returned is the input's set itself and not a copy, so the text is restyled by assigning
    // formats on that set, which is also how Theme gives it the default font.
    registry.add(ReflectClassBuilder<TextInput>("control.controls.TextInput")
                     .group(kLayoutElements)
                     .extends<Control>()
                     .constructor<>()
                     .property("text", &TextInput::text, &TextInput::setText)
                     .property("prompt", &TextInput::prompt, &TextInput::setPrompt)
                     .property("maxChars", &TextInput::maxChars, &TextInput::setMaxChars)
                     .property("restrict", &TextInput::restrict, &TextInput::setRestrict)
                     .property("displayAsPassword", &TextInput::displayAsPassword, &TextInput::setDisplayAsPassword)
                     .property("isEditable", &TextInput::isEditable, &TextInput::setIsEditable)
                     .property("backgroundSkin", &TextInput::backgroundSkin, &TextInput::setBackgroundSkin)
                     .readOnly("fontStyles", [](const TextInput& i) { return const_cast<TextInput&>(i).fontStyles(); })
                     .operation("selectAll", &TextInput::selectAll)
                     .operation("selectRange", &TextInput::selectRange));

    // The direction is an enum published through kDirections, so it is written as "horizontal" or
    // "vertical". The thumb and the track are skins supplied from outside, each a property of its
    // own.
    registry.add(ReflectClassBuilder<Slider>("control.controls.Slider")
                     .group(kLayoutElements)
                     .extends<Control>()
                     .constructor<>()
                     .property("minimum", &Slider::minimum, &Slider::setMinimum)
                     .property("maximum", &Slider::maximum, &Slider::setMaximum)
                     .property("value", &Slider::value, &Slider::setValue)
                     .property("step", &Slider::step, &Slider::setStep)
                     .property("direction", &Slider::direction, &Slider::setDirection)
                     .property("thumbSkin", &Slider::thumbSkin, &Slider::setThumbSkin)
                     .property("trackSkin", &Slider::trackSkin, &Slider::setTrackSkin));

    // The source is exchanged as a bare Value because its setter has to tell several kinds of
    // input apart. Both lambdas keep a reference to the registry, which must therefore outlive
    // their use.
    registry.add(ReflectClassBuilder<ImageLoader>("control.controls.ImageLoader")
                     .group(kLayoutElements)
                     .extends<Control>()
                     .constructor<>()
                     .property<Value>(
                         "source",
                         [&registry](const ImageLoader& l) {
                             // A source that the registry cannot wrap reads as null; the getter
                             // does not throw for it.
                             const auto wrapped = registry.wrap(l.source());
                             return wrapped.ok() ? wrapped.value() : Value::null();
                         },
                         [&registry](ImageLoader& l, Value v) {
                             // Null or undefined takes the picture away and a texture is shown as
                             // it is. Those are the only inputs accepted, and text is refused with
                             // an error.
                             if (v.isNullish()) {
                                 l.setSource(nullptr);
                             } else if (auto texture = registry.cast<Texture>(v)) {
                                 l.setSource(texture);
                             } else {
                                 l.setSourceUrl(v.asString().value_or(""));
                                 throw Error("An image loader's source is a texture; outside pictures come through the "
                                             "resource manager",
                                             0, "ArgumentError");
                             }
                         })
                     .property("scaleContent", &ImageLoader::scaleContent, &ImageLoader::setScaleContent)
                     .property("maintainAspectRatio", &ImageLoader::maintainAspectRatio, &ImageLoader::setMaintainAspectRatio));

    // The constructors differ only in the type of their one argument, so the kind of sliced
    // texture decides which is used. There is none without an argument: a slice image cannot be
    // made by name before its textures.
    registry.add(ReflectClassBuilder<SliceImage>("control.controls.SliceImage")
                     .group(kLayoutElements)
                     .extends<Image>()
                     .constructor<std::shared_ptr<Scale3Textures>>()
                     .constructor<std::shared_ptr<Scale9Textures>>());

    using Skin = ImageSkin;
    using Tex = std::shared_ptr<Texture>;
    // Textures and colors by state take a state name as an argument, so they are operations and
    // not properties. A state without a color of its own reports the default color, which means
    // the answer does not show whether one was set. In readjustSize() a missing side is passed as
    // -1: called with 100 alone, it becomes 100 and -1. A skin made without a texture starts with
    // null.
    registry.add(
        ReflectClassBuilder<Skin>("control.skins.ImageSkin")
            .group(kLayoutElements)
            .extends<Image>()
            .constructor([](std::optional<Tex> texture) { return std::make_shared<Skin>(texture.value_or(nullptr)); })
            .property("defaultTexture", &Skin::defaultTexture, &Skin::setDefaultTexture)
            .property("disabledTexture", &Skin::disabledTexture, &Skin::setDisabledTexture)
            .property("selectedTexture", &Skin::selectedTexture, &Skin::setSelectedTexture)
            .property<RgbColor>("defaultColor", &Skin::defaultColor, &Skin::setDefaultColor)
            .property("stateContext", &Skin::stateContext, &Skin::setStateContext)
            .property("style", &Skin::style, &Skin::setStyle)
            .property("width", &Skin::width, &Skin::setWidth)
            .property("height", &Skin::height, &Skin::setHeight)
            .operation("setTextureForState", [](Skin& s, std::string state, Tex t) { s.setTextureForState(state, std::move(t)); })
            .operation("getTextureForState", [](Skin& s, std::string state) { return s.getTextureForState(state); })
            .operation("setColorForState",
                       [](Skin& s, std::string state, RgbColor c) { s.setColorForState(state, static_cast<uint32_t>(c)); })
            .operation("getColorForState",
                       [](Skin& s, std::string state) { return static_cast<double>(s.getColorForState(state).value_or(s.defaultColor())); })
            .operation("readjustSize", [](Skin& s, Num w, Num h) { s.readjustSize(w.value_or(-1), h.value_or(-1)); }));
}

}  // namespace

// The pointer is only a tag that selects the overload by its type; it is never read, so null will
// do. The spans refer to constant tables that exist for the whole run, so a caller may keep them.
std::span<const ReflectChoice> reflectChoices(const HorizontalAlign*) { return kHorizontal; }
std::span<const ReflectChoice> reflectChoices(const VerticalAlign*) { return kVertical; }
std::span<const ReflectChoice> reflectChoices(const Slider::Direction*) { return kDirections; }

// The single way in for the kit's classes. Classes registered here extend display classes such as
// DisplayObjectContainer and Image, which are not added by these three steps.
void registerUiClasses(ReflectRegistry& registry) {
    registerValues(registry);
    registerLayouts(registry);
    registerControls(registry);
}

}  // namespace lumi::ui
