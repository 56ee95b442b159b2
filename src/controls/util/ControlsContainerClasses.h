#pragma once

namespace lumi {

class ReflectRegistry;

// The animated layout container, for layout files to create by name and for timelines to call:
//
//   "ui.controls.AnimatedDisplayObjectContainer"   () as the kit's layout group
//       names (a list of texts), startPlaying, queuedAnimation, processManagerName, when,
//       instanceId (read-only);
//       play(name?, stopCurrent?, vars?), playIf(name, condition, stopCurrent?, vars?),
//       playQueued(stopCurrent?, vars?), playQueuedIf(condition, stopCurrent?, vars?), playAll(),
//       stop(name?), isPlaying(name?), hasAnimation(name?), onComplete(),
//       moveTo(id, toId), adoptChild(parentId, childId, maintainPosition?),
//       arcTo(id, toId, duration, vars?, curvePercent?, curvePercentVariance?,
//             initialAngleOffset?, initialAngleVariance?, autoRotate?), arcFrom(the same),
//       setGlobalPositionAsContext(base), setPositionAsContext(base), setContext(object),
//       broadcastContext(name), setVariable(name, value), instantiateStyle(style, context?,
//       onTopOfId?), modifyControl(id, object), instantiateAnimatedChild(style, animation)
//
// Timelines reach nothing of the container but these.
void registerControlsContainerElements(ReflectRegistry& registry);

}  // namespace lumi
