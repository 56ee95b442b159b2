#pragma once

namespace lumi {

class ReflectRegistry;

// The text elements of the controls library, for layout files to create by name:
//
//   "layout.extensions.Label"                          ()
//       textRendererFactoryObject, textFilter, font, text (and the kit label's properties)
//   "layout.extensions.BitmapFontTextRendererFactory"  (); create()
//   "layout.extensions.TextBlockTextRendererFactory"   (); create()
//   "layout.extensions.TextFieldTextRendererFactory"   (); create()
//   "layout.extensions.NumberFormatter"                ()
//       groupingPattern, groupingSeparator, useGrouping, fractionalDigits, leadingZero,
//       trailingZeros, abbreviation, useLongSuffix; format(value), split(value)
//   "layout.extensions.DefaultNumberFormatter"         () as NumberFormatter
//   "layout.extensions.CurrencyFormatter"              ()
//       the same six settings, useCurrencySymbol; format(value)
//   "layout.extensions.DefaultCurrencyFormatter"       () as CurrencyFormatter
//   "layout.extensions.OrdinalFormatter"               (); useLowerCase; format(value)
//   "ui.controls.LocLabel"                             ()
//       text, translation, data, plainText, color, bold, unlocalizedWarning, id;
//       setData(...), setShowText(text), setShowTranslation(t), setShowData(...),
//       setShowPlainText(text), invalidateRenderer(flags)
//
// The formatters are also of the kind "layout.extensions.INumericalFormatter".
void registerControlsTextElements(ReflectRegistry& registry);

}  // namespace lumi
