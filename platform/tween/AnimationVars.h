#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenCallback.h"
#include "platform/value/Value.h"

namespace lumi {

// The settings every animation kind shares: timing, repetition, state at creation and the
// callbacks. Kept by the animation it made, so that a copy can be made from the same settings.
struct AnimationVars {
    // Out of line, so that the callbacks' constructors exist for every default argument that
    // makes settings (some compilers leave them out otherwise).
    AnimationVars();

    double delay = 0;         // seconds before the start, in the parent's time
    int repeat = 0;           // further iterations; -1 repeats for ever
    double repeatDelay = 0;   // seconds between iterations
    bool yoyo = false;        // every other iteration runs backwards
    bool paused = false;
    bool reversed = false;
    double timeScale = 1;
    // The basic kind (false) ignores repeat, repeatDelay and yoyo; the extended kind honours them.
    bool extended = true;
    // Timelines only: drop children that have finished.
    bool autoRemoveChildren = false;
    // The object the animation belongs to, when it has one: once that is gone the animation is
    // killed before it draws again, so a screen's timelines and calls end with the screen.
    std::weak_ptr<void> owner;
    std::array<TweenCallback, 4> callbacks;

    TweenCallback& callback(TweenEvent e) { return callbacks[static_cast<std::size_t>(e)]; }
    const TweenCallback& callback(TweenEvent e) const { return callbacks[static_cast<std::size_t>(e)]; }
    AnimationVars& on(TweenEvent e, TweenCallback::Function fn, ValueList params = {}) {
        callback(e) = TweenCallback{std::move(fn), std::move(params), nullptr};
        return *this;
    }

    // Reads the shared settings from a data object; returns whether `key` was one of them.
    bool readSetting(const std::string& key, const Value& value);
    // The same for a whole object; keys that are not settings are appended to `ignored`.
    static AnimationVars fromValue(const Value& settings, std::vector<std::string>* ignored = nullptr);
};

}  // namespace lumi
