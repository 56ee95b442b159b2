#pragma once

#include <span>

#include "platform/display/BlendMode.h"
#include "platform/reflect/ReflectType.h"

namespace lumi {

class ReflectRegistry;

// The display list's classes for layout files and for data that addresses display objects by
// name. Element classes (in the layout-element group):
//
//   "scene.display.Sprite"        Sprite ()
//   "scene.display.Sprite3D"      Sprite3D ()
//   "scene.display.Quad"          Quad (width, height[, color])
//   "scene.display.GradientQuad"  GradientQuad (width, height, fromColor, toColor[, direction
//                                 "topToBottom" | "leftToRight"[, fromAlpha[, toAlpha]]])
//   "scene.display.Image"         Image (texture)
//   "scene.display.MeshBatch"     MeshBatch ()
//
// Described only (kinds and inherited tables):
//
//   "scene.display.DisplayObject"           name, x, y, width, height, scaleX, scaleY, scale
//                                           (sets both, reads scaleX), rotation (radians),
//                                           skewX, skewY, pivotX, pivotY, alpha, visible,
//                                           touchable, blendMode ("auto", "normal", "none",
//                                           "add", "multiply"), mask (a display object or
//                                           null), filter (a scene.display.DisplayFilter or
//                                           null), cacheAsBitmap; read-only bounds (in the
//                                           parent's space)
//   "scene.display.DisplayFilter"           the kind of display-list filters (the bitmap
//                                           filters of platform/graphics)
//   "scene.display.DisplayObjectContainer"  read-only numChildren
//
// Per class: Sprite3D rotationX, rotationY, rotationZ (radians), z, read-only isFrontFacing;
// Quad color; GradientQuad as a Quad; Image color, texture (never null),
// smoothing, scale9Grid and tileGrid (rectangles or null), operation readjustSize(); MeshBatch
// smoothing, read-only texture and numQuads. An image is a quad in C++ and inherits its table,
// but kind tests do not take it for "scene.display.Quad" (a plain rectangle of colour).
//
// The texture and geometry classes that these take are registered by registerTextureClasses
// and registerGeometryClasses; problems() names them when they are missing.
void registerDisplayClasses(ReflectRegistry& registry);

// The names of the blend modes, for every class with a blend mode.
std::span<const ReflectChoice> reflectChoices(const BlendMode*);

}  // namespace lumi
