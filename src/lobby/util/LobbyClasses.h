#pragma once

namespace lumi {

class ClassRegistry;
class ReflectRegistry;

// Adds the lobby's records to a class table: the card and page records of its lists and the
// specs that static data may name (the featured game, the store packages, the
// daily prize wheel, the super wheel). Adding them again
// changes nothing.
void registerLobbyClasses(ClassRegistry& registry);

// The layout elements of the lobby library, for layout files to create by name:
//
//   "layout.extensions.ChipSpin"    ()
//       a container (its children as the layout places them): one stream of flying chips of
//       the chip-spin overlay
//
// Adding them again changes nothing.
void registerLobbyElements(ReflectRegistry& registry);

}  // namespace lumi
