#pragma once

#include <functional>
#include <memory>

namespace lumi {

class Animation;
class BaseProcessManager;
class DisplayObject;
class TweenClock;

// The busy spinner that any part of the game raises before a wait on the server and lowers
// after it. It counts the waits; it shows only when a raise finds neither the loading screen
// (which has its own signs of progress) nor itself showing, and hides when the last wait ends.
// A lower never takes the count below 0, and the spinner does not come back by itself when
// the loading screen goes while waits are still counted: the next raise shows it.
class LoadingSpinner {
public:
    static constexpr const char* SPIN = "Spin";
    // One full turn, in radians, and the seconds it takes when the screen has no spin animation.
    static constexpr double TURN = 6.283185307179586;
    static constexpr double TURN_SECONDS = 1.0;

    struct Parts {
        // What shows and hides (the spinner's sub-view) and what turns in it.
        std::shared_ptr<DisplayObject> view;
        std::shared_ptr<DisplayObject> control;
        // Where the turning is tracked under "Spin": the loading screen's scheduler.
        std::weak_ptr<BaseProcessManager> scheduler;
        // Plays the screen's own "Spin" animation on the control; none when the screen has no
        // such animation or cannot play it, and the spinner then turns the control itself.
        std::function<std::shared_ptr<Animation>(const std::shared_ptr<DisplayObject>& control)> playSpin;
        // The clock of the plain turn; the global tween clock when none.
        TweenClock* tweens = nullptr;
    };

    // The built spinner; until then raises and lowers only count.
    void attach(Parts parts) { parts_ = std::move(parts); }

    int count() const { return count_; }
    bool showing() const;

    void raise(bool screenShowing);
    void lower();
    // The loading screen shows: the count starts again from 0 and the spinner hides.
    void reset();

private:
    void spin();

    Parts parts_;
    int count_ = 0;
};

}  // namespace lumi
