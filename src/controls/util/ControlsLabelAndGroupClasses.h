#pragma once

namespace lumi {

class ReflectRegistry;

// The animated label, its renderer and the stacking container, for layout files to create by
// name:
//
//   "ui.controls.AnimatedLabel"                          ()
//       text, fontName, color, align, clip, shrinkToFit, inStagger, outStagger, idleStagger,
//       inAnimationTemplate, outAnimationTemplate, idleAnimationTemplate (plain objects,
//       animation definitions; write-only), textRenderer (read-only); the kit label's
//       properties
//   "ui.controls.text.AnimatedBitmapFontTextRenderer"    ()
//       charPivotX, charPivotY, inStagger, outStagger, idleStagger, skipSameCharacter,
//       textFormat, disabledTextFormat, smoothing, isAnimating (read-only); forceDraw()
//   "layout.extensions.LayoutGroup"                      ()
//       leaveChildrenAlone, direction, skipInvisible, gap, reverse, paddingTop, paddingRight,
//       paddingBottom, paddingLeft, padding, horizontalAlign, verticalAlign, contentWidth,
//       contentHeight, numVisibleChildren (the last three read-only)
void registerControlsLabelAndGroupElements(ReflectRegistry& registry);

}  // namespace lumi
