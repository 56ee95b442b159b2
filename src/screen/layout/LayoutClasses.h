#pragma once

namespace lumi {

class ReflectRegistry;

// The screen framework's classes that layouts hand to elements:
//
//   "layout.engine.IAssetMediator"  IAssetMediator, an interface described only: the view's
//                                   asset lookup, which a layout passes to an element (as a
//                                   constructor argument or a property) by naming this class
//
// The texture and UI kit classes the builder hands out are registered by their own libraries.
void registerLayoutClasses(ReflectRegistry& registry);

}  // namespace lumi
