#pragma once

namespace lumi {

class ReflectRegistry;

// The gradient text of the controls library, for layout files to create by name:
//
//   "ui.controls.support.Gradient"                 ()
//       fillType ("linear", "radial"), rotation (radians), colors, alphas, ratios (lists)
//   "ui.controls.text.VTGTextFieldTextRenderer"    ()
//       nativeFilters (bitmap filters, gradients, colours and {color, blendMode} objects, each
//       an object or a definition {"cls", "constructorParams", "params"}), smoothing, minSize,
//       and the kit's text-field renderer's properties
//
// The bitmap filters of the lists are the graphics classes (registerGraphicsClasses).
void registerControlsGradientTextElements(ReflectRegistry& registry);

}  // namespace lumi
