#pragma once

#include <span>

#include "platform/reflect/ReflectType.h"
#include "platform/ui/Align.h"
#include "platform/ui/Slider.h"

namespace lumi {
class ReflectRegistry;
}

namespace lumi::ui {

// The UI kit's classes for layout files (element group) and for data that addresses them:
//
//   "control.controls.LayoutGroup"    ()  layout, clipContent, backgroundSkin
//   "control.controls.Button"         ()  label, defaultSkin, upSkin, downSkin, hoverSkin,
//                                         disabledSkin, paddingTop/Right/Bottom/Left, padding,
//                                         horizontalAlign ("left", "center", "right",
//                                         "justify"), verticalAlign ("top", "middle",
//                                         "bottom", "justify"), isLongPressEnabled,
//                                         longPressDuration, fontStyles; currentState (read)
//   "control.controls.ToggleButton"   ()  as a button, and isSelected, isToggle,
//                                         upAndSelectedSkin, downAndSelectedSkin,
//                                         hoverAndSelectedSkin, disabledAndSelectedSkin
//   "control.controls.Label"          ()  text, wordWrap, paddings, fontStyles, font (the font
//                                         styles' font name), textRendererProperties (an
//                                         object whose members are set on the renderer)
//   "control.controls.TextInput"      ()  text, prompt, maxChars, restrict, displayAsPassword,
//                                         isEditable, backgroundSkin, fontStyles; selectAll(),
//                                         selectRange(begin, end)
//   "control.controls.Slider"         ()  minimum, maximum, value, step, direction
//                                         ("horizontal", "vertical"), thumbSkin, trackSkin
//   "control.controls.ImageLoader"    ()  source (a texture; a URL is refused), scaleContent,
//                                         maintainAspectRatio
//   "control.controls.SliceImage"     (control.textures.Scale3Textures | Scale9Textures)
//   "control.controls.text.BitmapFontTextRenderer"  ()  textFormat, disabledTextFormat,
//                                         smoothing
//   "control.controls.text.TextFieldTextRenderer"   ()  isHTML, textFormat, disabledTextFormat,
//                                         embedFonts, background, backgroundColor, border,
//                                         borderColor, condenseWhite, displayAsPassword,
//                                         antiAliasType, gridFitType, sharpness, thickness,
//                                         styleSheet, nativeFilters (bitmap filters, or
//                                         their definitions), updateSnapshotOnScaleChange;
//                                         snapshotWidth, snapshotHeight (read)
//   "control.controls.text.TextBlockTextRenderer"   ()  as the text-field renderer, no HTML
//   "control.layout.AnchorLayout", "control.layout.HorizontalLayout",
//   "control.layout.VerticalLayout"   ()  the linear ones: gap, paddings, padding,
//                                         horizontalAlign, verticalAlign, typicalItemWidth,
//                                         typicalItemHeight, useVirtualLayout
//   "control.layout.AnchorLayoutData" ([top[, right[, bottom[, left]]]])  top, right, bottom,
//                                         left, horizontalCenter, verticalCenter,
//                                         percentWidth, percentHeight, topAnchorDisplayObject,
//                                         rightAnchorDisplayObject, bottomAnchorDisplayObject,
//                                         leftAnchorDisplayObject (NaN or null: none)
//   "control.skins.ImageSkin"         ([texture])  defaultTexture, disabledTexture,
//                                         selectedTexture, defaultColor, stateContext, style,
//                                         and the image's (filter among them); setTextureForState(state,
//                                         texture), getTextureForState(state),
//                                         setColorForState(state, color),
//                                         getColorForState(state), readjustSize([w[, h]])
//   "control.textures.Scale3Textures" (texture, first, second[, direction])
//   "control.textures.Scale9Textures" (texture, grid rectangle)
//   "control.text.TextFormat"         ([font[, size[, color]]])  font, size, color, bold,
//                                         italic, underline, align, letterSpacing, leading,
//                                         kerning
//   "control.text.BitmapFontTextFormat" ([fontName[, size[, color]]])  fontName, size, color,
//                                         align, letterSpacing, isKerningEnabled
//   "control.text.FontStylesSet"      ()  format, disabledFormat, selectedFormat
//
// Described only: "control.controls.Control" (width and height as the control's own sizes,
// minWidth, minHeight, maxWidth, maxHeight, isEnabled, layoutData, includeInLayout;
// validate(), invalidate([flag])), "control.controls.text.TextRenderer" (text, wordWrap;
// numLines), "control.layout.Layout", "control.layout.LayoutData".
//
// Needs the display, texture and geometry classes registered too. Labels set renderer
// properties through Label::propertyRegistry(), which the caller points at this registry.
void registerUiClasses(ReflectRegistry& registry);

std::span<const ReflectChoice> reflectChoices(const HorizontalAlign*);
std::span<const ReflectChoice> reflectChoices(const VerticalAlign*);
std::span<const ReflectChoice> reflectChoices(const Slider::Direction*);

}  // namespace lumi::ui
