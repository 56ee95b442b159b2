#pragma once

#include <memory>

namespace lumi {

class BitmapFontRegistry;
class ClassRegistry;
class DeviceFonts;
class ReflectRegistry;

// The records of the controls library that data names: "animation.BaseAnimation" and
// "animation.AnimationTween" (built from its whole raw value). Adding them again changes
// nothing.
void registerControlsClasses(ClassRegistry& registry);

// The layout elements of the controls library, for layout files to create by name:
//
//   "layout.extensions.ParticleEmitterSprite"    ()
//       config (XML), texture, atlas, autoPlay, x, y, color, startColor, endColor (colours),
//       isPlaying (read-only); start(duration?), stop(clearParticles?)
//   "layout.extensions.SkeletonAnimationElement" (layout.engine.IAssetMediator), ()
//       file (a parsed object, text or bytes), textureAliases, skin, anim, blend, loop,
//       blendLoop, animationNames, skinNames, isPlaying (the last three read-only);
//       play(loop?, blendLoop?), playAnimation(name, loop?), blendAnimation(name, loop?),
//       playAt(name, ratio, loop?, timeScale?), stopAt(name, ratio), start(), stop(), reset(),
//       hasAnimation(name), hasSkin(name), getDuration(name), setFileAndAliases(file, map)
//   "layout.extensions.SkeletonTextureAlias"     (map?)
//       dictionary (an object of path to texture name); eval(path)
// and the text, gradient text, button and counting elements (ControlsTextClasses.h,
// ControlsGradientTextClasses.h, ControlsButtonClasses.h, ControlsOdometerClasses.h), the
// odometers on text fields drawing with these fonts.
void registerControlsElements(ReflectRegistry& registry, std::shared_ptr<const BitmapFontRegistry> fonts = nullptr,
                              std::shared_ptr<DeviceFonts> deviceFonts = nullptr);

}  // namespace lumi
