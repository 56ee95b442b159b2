/*
 * Makes the number formatters, text renderer factories and text labels of the controls library
 * available to layouts. Small helpers translate between registry values and the types the classes
 * use: optional texts, lists of values and translations. Interfaces are registered without a
 * constructor and serve as kinds for property types, and the concrete classes extend them. Number
 * and currency formatters share one function for their common settings, so a change there affects
 * both. Formatters, factories and labels are registered in that order, each interface ahead of its
 * implementations.
 */
#include "controls/util/ControlsTextClasses.h"

#include <optional>
#include <string>
#include <vector>

#include "controls/layout/extensions/BitmapFontTextRendererFactory.h"
#include "controls/layout/extensions/CurrencyFormatter.h"
#include "controls/layout/extensions/DefaultCurrencyFormatter.h"
#include "controls/layout/extensions/DefaultNumberFormatter.h"
#include "controls/layout/extensions/Label.h"
#include "controls/layout/extensions/NumberFormatter.h"
#include "controls/layout/extensions/OrdinalFormatter.h"
#include "controls/layout/extensions/TextBlockTextRendererFactory.h"
#include "controls/layout/extensions/TextFieldTextRendererFactory.h"
#include "controls/ui/controls/LocLabel.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"

namespace lumi {
namespace {

// A text, or none for anything else (null among them).
std::optional<std::string> optionalText(const Value& v) {
    // The text is copied into an own string, so the result does not depend on the lifetime of `v`.
    if (const auto text = v.asString()) return std::string(*text);
    return std::nullopt;
}

// The reverse of the function above: an unset text reads as null, and writing that null back
// leaves it unset.
Value textOrNull(const std::optional<std::string>& text) { return text ? Value(*text) : Value::null(); }

// Copies the entries in order. Null or a value that is not a list gives an empty vector, the same
// as an empty list, so assigning null to a data property clears the data.
std::vector<Value> listItems(const ListValue& list) {
    std::vector<Value> out;
    if (auto array = list.value.asArray())
        for (std::size_t i = 0; i < array->size(); ++i) out.push_back(array->at(i));
    return out;
}

// Builds a new array at each call. A script that adds to a list it has read changes only its own
// copy and must assign the list back.
ListValue listOf(const std::vector<Value>& items) {
    auto array = Array::make();
    for (const Value& v : items) array->push(v);
    return ListValue(Value(array));
}

// A translation from its text; none for anything else.
std::shared_ptr<Translation> translationOf(const Value& v) {
    // The null returned for a value that is not a text is passed on to the label's setter, so
    // assigning null takes the translation away.
    const auto text = v.asString();
    return text ? std::make_shared<Translation>(*text) : nullptr;
}

// The arguments that were given, in order (up to six, so that a sixth shows the translation's
// limit of five rather than being dropped unseen).
std::vector<Value> present(std::initializer_list<std::optional<Value>> args) {
    // Missing arguments are skipped and not replaced by null, so those after a gap move up: with
    // the first and third given, the result has two entries and the third argument is at index 1.
    std::vector<Value> out;
    for (const auto& a : args)
        if (a) out.push_back(*a);
    return out;
}

// The six settings both formatter families pass to the locale formatter.
template <typename F>
ReflectClassBuilder<F>& localeSettings(ReflectClassBuilder<F>& b) {
    // The `template` keyword is needed because the builder's type depends on F; without it the
    // compiler would read the angle bracket as a comparison. Both grouping texts can be unset by
    // assigning null or anything that is not a text, which the plain string conversion could not
    // express.
    b.template property<Value>(
         "groupingPattern", [](const F& f) { return textOrNull(f.groupingPattern()); },
         [](F& f, const Value& v) { f.setGroupingPattern(optionalText(v)); })
        .template property<Value>(
            "groupingSeparator", [](const F& f) { return textOrNull(f.groupingSeparator()); },
            [](F& f, const Value& v) { f.setGroupingSeparator(optionalText(v)); })
        .property("useGrouping", &F::useGrouping, &F::setUseGrouping)
        .property("fractionalDigits", &F::fractionalDigits, &F::setFractionalDigits)
        .property("leadingZero", &F::leadingZero, &F::setLeadingZero)
        .property("trailingZeros", &F::trailingZeros, &F::setTrailingZeros)
        .operation("format", [](const F& f, double value) { return f.format(value); });
    // Returns the same builder it was given, so the caller can go on chaining properties that only
    // its own formatter has.
    return b;
}

// Registers the common interface first, then each formatter family with its base ahead of its
// default variant.
void registerFormatters(ReflectRegistry& registry) {
    // Lets any formatter be used through the interface, for instance as the formatter property of
    // an odometer. Formatting is called on a const object, so it does not count as a change to the
    // formatter.
    registry.add(ReflectClassBuilder<INumericalFormatter>("layout.extensions.INumericalFormatter")
                     .interface()
                     .operation("format", [](const INumericalFormatter& f, double v) { return f.format(v); }));

    // Kept in a named variable because the shared settings function takes the builder by reference
    // and the finished builder is added to the registry later. The currency builder below follows
    // the same pattern.
    ReflectClassBuilder<NumberFormatter> number("layout.extensions.NumberFormatter");
    number.group(kLayoutElements).extends<INumericalFormatter>().constructor<>();
    // The abbreviation is written as an optional text, so null clears it. The split operation and
    // the long suffix belong to plain numbers only; the currency formatter has neither.
    localeSettings(number)
        .property<Value>(
            "abbreviation", [](const NumberFormatter& f) { return Value(f.abbreviation()); },
            [](NumberFormatter& f, const Value& v) { f.setAbbreviation(optionalText(v)); })
        .property("useLongSuffix", &NumberFormatter::useLongSuffix, &NumberFormatter::setUseLongSuffix)
        .operation("split", [](const NumberFormatter& f, double value) {
            // The pair becomes a list of two items, the scaled value at index 0 and the suffix at
            // index 1, because scripts have no pair type. Callers rely on that order.
            const auto [scaled, suffix] = f.split(value);
            return listOf({Value(scaled), Value(suffix)});
        });
    registry.add(number);
    // Adds no properties of its own. What sets it apart is what its constructor does; all settings
    // come from the number formatter's entry.
    registry.add(ReflectClassBuilder<DefaultNumberFormatter>("layout.extensions.DefaultNumberFormatter")
                     .group(kLayoutElements)
                     .extends<NumberFormatter>()
                     .constructor<>());

    ReflectClassBuilder<CurrencyFormatter> currency("layout.extensions.CurrencyFormatter");
    currency.group(kLayoutElements).extends<INumericalFormatter>().constructor<>();
    // Chaining continues on the builder returned by the shared settings, so the currency symbol
    // joins the common properties in the same entry.
    localeSettings(currency).property("useCurrencySymbol", &CurrencyFormatter::useCurrencySymbol,
                                      &CurrencyFormatter::setUseCurrencySymbol);
    registry.add(currency);
    registry.add(ReflectClassBuilder<DefaultCurrencyFormatter>("layout.extensions.DefaultCurrencyFormatter")
                     .group(kLayoutElements)
                     .extends<CurrencyFormatter>()
                     .constructor<>());

    // Has no locale settings, since it extends the interface directly. Its format operation is the
    // one declared there.
    registry.add(ReflectClassBuilder<OrdinalFormatter>("layout.extensions.OrdinalFormatter")
                     .group(kLayoutElements)
                     .extends<INumericalFormatter>()
                     .constructor<>()
                     .property("useLowerCase", &OrdinalFormatter::useLowerCase, &OrdinalFormatter::setUseLowerCase));
}

// Builds a chain of kinds: the general factory, the text renderer factory that adds the create
// operation, and the three concrete factories. A new kind of renderer factory needs only a
// constructor and the middle entry as its base.
void registerFactories(ReflectRegistry& registry) {
    registry.add(ReflectClassBuilder<IFactory>("layout.extensions.IFactory").interface());
    // Calls createRenderer on the actual object, so one create operation serves the three
    // factories below and none of them declares it again.
    registry.add(ReflectClassBuilder<TextRendererFactory>("layout.extensions.TextRendererFactory")
                     .interface()
                     .extends<IFactory>()
                     .operation("create", [](const TextRendererFactory& f) { return f.createRenderer(); }));
    registry.add(ReflectClassBuilder<BitmapFontTextRendererFactory>("layout.extensions.BitmapFontTextRendererFactory")
                     .group(kLayoutElements)
                     .extends<TextRendererFactory>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<TextBlockTextRendererFactory>("layout.extensions.TextBlockTextRendererFactory")
                     .group(kLayoutElements)
                     .extends<TextRendererFactory>()
                     .constructor<>());
    registry.add(ReflectClassBuilder<TextFieldTextRendererFactory>("layout.extensions.TextFieldTextRendererFactory")
                     .group(kLayoutElements)
                     .extends<TextRendererFactory>()
                     .constructor<>());
}

// Registers two separate labels, both on the kit label. The localised one does not extend the
// layout label, so the factory, filter and font properties exist on the first only.
void registerLabels(ReflectRegistry& registry) {
    // A kind without members: it exists so that the label's textFilter property has a type to
    // check values against. Layouts can assign a filter object but cannot create or call one
    // through this entry.
    registry.add(ReflectClassBuilder<ITextFilter>("layout.extensions.ITextFilter").interface());
    // The factory and the filter are returned by const_pointer_cast, as the registry works with
    // pointers to mutable objects. It is the object the label gives out and not a copy, so changes
    // made to it bypass the label's setter. The font getter casts away const for a similar reason:
    // the accessor is called on a mutable label.
    registry.add(ReflectClassBuilder<Label>("layout.extensions.Label")
                     .group(kLayoutElements)
                     .extends<ui::Label>()
                     .constructor<>()
                     .property<std::shared_ptr<TextRendererFactory>>(
                         "textRendererFactoryObject",
                         [](const Label& l) { return std::const_pointer_cast<TextRendererFactory>(l.textRendererFactoryObject()); },
                         [](Label& l, std::shared_ptr<TextRendererFactory> f) { l.setTextRendererFactoryObject(std::move(f)); })
                     .property<std::shared_ptr<ITextFilter>>(
                         "textFilter", [](const Label& l) { return std::const_pointer_cast<ITextFilter>(l.textFilter()); },
                         [](Label& l, std::shared_ptr<ITextFilter> f) { l.setTextFilter(std::move(f)); })
                     .property("text", [](const Label& l) { return l.text(); }, [](Label& l, std::string t) { l.setText(std::move(t)); })
                     .property(
                         "font", [](const Label& l) { return const_cast<Label&>(l).font(); },
                         [](Label& l, std::string name) { l.setFont(std::move(name)); }));

    using L = LocLabel;
    // A translation is written as text and read back as its raw text, so scripts never see the
    // translation object. The data property takes a whole list of any length, while the setData
    // operation takes separate arguments. The last group of write-only properties has no getter,
    // so a script has to remember those values itself.
    registry.add(ReflectClassBuilder<L>("ui.controls.LocLabel")
                     .group(kLayoutElements)
                     .extends<ui::Label>()
                     .constructor<>()
                     .property("text", [](const L& l) { return l.text(); }, [](L& l, std::string t) { l.setText(std::move(t)); })
                     .property<Value>(
                         "translation",
                         [](const L& l) { return l.translation() ? Value(l.translation()->raw()) : Value::null(); },
                         [](L& l, const Value& v) { l.setTranslation(translationOf(v)); })
                     .property<ListValue>(
                         "data", [](const L& l) { return listOf(l.data()); },
                         [](L& l, const ListValue& list) { l.setData(listItems(list)); })
                     .writeOnly<std::string>("plainText", [](L& l, std::string t) { l.setPlainText(std::move(t)); })
                     .writeOnly<RgbColor>("color", [](L& l, RgbColor c) { l.setColor(c.value); })
                     .writeOnly<bool>("bold", [](L& l, bool on) { l.setBold(on); })
                     .property("unlocalizedWarning", &L::unlocalizedWarning, &L::setUnlocalizedWarning)
                     .property("id", &L::id, [](L& l, std::string id) { l.setId(std::move(id)); })
                     .operation("setData",
                                [](L& l, std::optional<Value> a, std::optional<Value> b, std::optional<Value> c,
                                   std::optional<Value> d, std::optional<Value> e, std::optional<Value> f) {
                                    // Called with two arguments, the other four are empty and the
                                    // label gets a list of two. Called with none, it gets an empty
                                    // list, which replaces the data as any other list would.
                                    l.setData(present({a, b, c, d, e, f}));
                                })
                     .operation("setShowText", [](L& l, std::string t) { l.setShowText(std::move(t)); })
                     .operation("setShowPlainText", [](L& l, std::string t) { l.setShowPlainText(std::move(t)); })
                     .operation("setShowTranslation", [](L& l, Value t) { l.setShowTranslation(translationOf(t)); })
                     .operation("setShowData",
                                [](L& l, std::optional<Value> a, std::optional<Value> b, std::optional<Value> c,
                                   std::optional<Value> d, std::optional<Value> e, std::optional<Value> f) {
                                    // Collects its arguments in the same way as setData, so both
                                    // follow the same rule for gaps, but hands them to the label's
                                    // setShowData.
                                    l.setShowData(present({a, b, c, d, e, f}));
                                })
                     .operation("invalidateRenderer", [](L& l, std::string flags) { l.invalidateRenderer(flags); }));
}

}  // namespace

void registerControlsTextElements(ReflectRegistry& registry) {
    // Formatters and factories go in ahead of the labels, whose factory property uses a type from
    // the second step.
    registerFormatters(registry);
    registerFactories(registry);
    registerLabels(registry);
}

}  // namespace lumi
