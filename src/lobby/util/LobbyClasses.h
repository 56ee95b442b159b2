#pragma once

namespace lumi {

class ReflectRegistry;

// The layout elements of the lobby library, for layout files to create by name:
//
//   "layout.extensions.ChipSpin"    ()
//       a container (its children as the layout places them): one stream of flying chips of
//       the chip-spin overlay
//
// Adding them again changes nothing.
void registerLobbyElements(ReflectRegistry& registry);

}  // namespace lumi
