#pragma once

namespace lumi {

class ReflectRegistry;

// The bitmap filters for layout files, which set them as an element's "filter" (in the
// layout-element group, as values that layouts hand to elements):
//
//   "scene.graphics.BlurFilter"        BlurFilter ([blurX[, blurY[, quality]]]); blurX, blurY,
//                                      quality
//   "scene.graphics.GlowFilter"        GlowFilter ([color[, alpha[, blurX[, blurY[, strength
//                                      [, quality[, inner[, knockout]]]]]]]]); the same names
//   "scene.graphics.DropShadowFilter"  DropShadowFilter ([distance[, angle[, color[, alpha
//                                      [, blurX[, blurY[, strength[, quality[, inner]]]]]]]]]);
//                                      the same names, knockout and hideObject
//   "scene.graphics.FilterChain"       FilterChain (filter[, filter[, filter[, filter]]]): several
//                                      filters applied in order
//
// Described only: "scene.graphics.BitmapFilter", the kind of the three filters; all four are
// "scene.display.DisplayFilter"s (registered by registerDisplayClasses). Defaults, units and
// limits are those of the classes (platform/graphics/README.md); a setting beyond its limit is
// taken, and the filter then leaves its object unfiltered.
void registerGraphicsClasses(ReflectRegistry& registry);

}  // namespace lumi
