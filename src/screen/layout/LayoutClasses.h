#pragma once

namespace lumi {

class ReflectRegistry;

// The screen framework's classes that layouts hand to elements:
//
//   "layout.engine.IAssetMediator"  IAssetMediator, an interface described only: the view's
//                                   asset lookup, which a layout passes to an element (as a
//                                   constructor argument or a property) by naming this class
//   "layout.engine.IPlaysSounds"    an element that takes the screen's sound manager:
//                                   soundManager ("sounds.MiniSoundManager", described only)
//   "layout.engine.IRecordsStats"   an element that takes the statistics controller:
//                                   statsController ("controller.IStatsController",
//                                   described only)
//   "controller.Counter"            ([category[, action[, label[, qualifier[, type]]]]]) the
//                                   key of a statistics event a layout gives an element:
//                                   category, action, label, qualifier, type (texts or null;
//                                   type "counter" unless given)
//
// The texture and UI kit classes the builder hands out are registered by their own libraries.
void registerLayoutClasses(ReflectRegistry& registry);

}  // namespace lumi
