#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace lumi {

class DisplayObject;

// Walks over display trees that play and stop whatever can play below a node: animated
// containers (IAnimatedContainer), skeletal-animation elements (ISkeletalAnimationElement) and
// particle emitters (IParticleEmitter); any other container is walked through its children by
// index, anything else is passed by. Each walk counts a container's children once, before it
// visits them, so children added meanwhile are not visited; none is skipped everywhere.
class AnimationUtil {
public:
    using Callback = std::function<void()>;

    // Plays the named animation on the first thing in the tree that can play it (on every one
    // with `all`) and tells whether something played. At a node, in order:
    // - an animated container that has the animation plays it, stopping its others, with the
    //   settings {"onComplete": the callback or null}; the walk goes on below it;
    // - a skeletal element takes `skinName` when one is given, whether or not it has the
    //   animation; one that has it gets the callback as a completion listener and plays the
    //   animation with `loop`, and the walk goes no deeper;
    // - a particle emitter starts, whatever the name, the callback on its next "complete"; the
    //   walk goes no deeper;
    // - a container's children are walked in order, the walk ending as soon as something
    //   played, unless `all`.
    // `animated` is the result the walk starts from. Without a name only the emitters start.
    // When the whole walk played nothing, the callback runs on the next frame (a delayed call
    // of 0 s on the global scheduler).
    // Asking for every match with a callback throws ("Can't play multiple animations an
    // supply an onComplete callback function."): one callback cannot stand for several plays.
    static bool animate(const std::shared_ptr<DisplayObject>& target, std::optional<std::string_view> animation = {},
                        Callback onComplete = {}, bool all = false, bool animated = false,
                        std::optional<std::string_view> skinName = {}, bool loop = false);

    // Stops the target when it plays something of its own (IAnimationStoppable), then every
    // descendant of a container, depth first in child order; nothing for none. A child that a
    // stop removes from its container is not visited.
    static void stop(const std::shared_ptr<DisplayObject>& target);

    // The seconds of the animation on the first skeletal element of the tree, depth first, that
    // has it with a length above 0; 0 when none has.
    static double getAnimationDuration(const std::shared_ptr<DisplayObject>& target,
                                       std::optional<std::string_view> animation = {});
};

}  // namespace lumi
