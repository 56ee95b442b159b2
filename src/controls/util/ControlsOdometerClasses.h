#pragma once

#include <memory>

namespace lumi {

class BitmapFontRegistry;
class DeviceFonts;
class ReflectRegistry;

// The counting elements of the controls library, for layout files to create by name:
//
//   "layout.extensions.IOdometer" (the kind both odometers are)
//       bangups (write-only list of {"soundGroup", "percentageOfBet", "duration"}), formatter,
//       duration, value, target, introSound, isPaused, isPlaying (read-only); quickBang(),
//       force(amount)
//   "layout.extensions.Odometer"                (width, height, text?, fontName?, fontSize?, color?)
//       as scene.text.TextField and IOdometer; its fields find their fonts in `fonts`, and a
//       name no bitmap font has in `deviceFonts`
//   "layout.extensions.LabelOdometer"           () as layout.extensions.Label and IOdometer
//   "ui.controls.OdometerLabel"                 () as layout.extensions.Label
//       step, digitTransitionTime, timeToReachTarget, paused, value, targetValue,
//       deriveMode (read-only); forceValue(amount), configureTime(time, digitTime),
//       configureStep(step, digitTime), configureTransition(step, time)
//   "ui.controls.BangupOdometerLabel"           () as ui.controls.OdometerLabel
//       duration, isBangingUp and internalAmount (read-only); setBangups(list), quickBang(),
//       removeFromStage()
//
// The sound managers and the bet providers are set in code.
void registerControlsOdometerElements(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts = nullptr,
                                      std::shared_ptr<DeviceFonts> deviceFonts = nullptr);

}  // namespace lumi
