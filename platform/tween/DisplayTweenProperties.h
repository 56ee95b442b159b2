#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/tween/TweenPropertyTable.h"

namespace lumi {

// The tweenable properties of every display object, so that a display object (held by
// shared_ptr) is a tween target as it is: "x", "y", "pivotX", "pivotY", "scaleX", "scaleY",
// "scale" (both at once; read as scaleX), "rotation" (radians), "skewX", "skewY", "alpha",
// "width", "height" and "autoAlpha" (the alpha, hiding the object at 0 and showing it above;
// read as 0 while hidden); an object with a colour (IColorable) adds "color", moved channel
// by channel; a 3D sprite adds "rotationX", "rotationY", "rotationZ" and "z". An object
// without such a property has none of that name, as for any unknown name.
// The display list knows nothing of tweens; this table is how tweens reach it.
const TweenPropertyTable<DisplayObject>& tweenPropertyTable(const DisplayObject*);

}  // namespace lumi
