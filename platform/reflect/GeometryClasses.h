#pragma once

namespace lumi {

class ReflectRegistry;

// The geometry value classes that layouts create for grids and anchors, in the layout-element
// group:
//
//   "scene.geom.Point"      constructor (x = 0, y = 0); properties x, y
//   "scene.geom.Rectangle"  constructor (x = 0, y = 0, width = 0, height = 0); properties x, y,
//                           width, height
//
// A created one is accepted wherever a property takes a point or a rectangle (as is a plain
// object with those members).
void registerGeometryClasses(ReflectRegistry& registry);

}  // namespace lumi
