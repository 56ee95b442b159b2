#pragma once

#include <memory>

#include "controls/animations/ControlsAnimationManager.h"
#include "platform/tween/TweenClock.h"
#include "screen/view/ScreenServices.h"
#include "src/slotscreen/support/SlotScreenBed.h"

namespace lumi::testing {

// The slot screen's world with the theme's animations played by the animation engine and the
// tweens advanced with the frames (run).
class SlotScreenAnimatedBed : public SlotScreenBed {
protected:
    SlotScreenAnimatedBed() {
        ScreenServices::setAnimationManagerFactory([] { return std::make_unique<ControlsAnimationManager>(); });
        TweenClock::global().killAll();
    }
    ~SlotScreenAnimatedBed() override { TweenClock::global().killAll(); }

    // The screen as a subclass V of the tests, opened.
    template <typename V>
    std::shared_ptr<V> openAs() {
        auto screen = std::make_shared<V>(SPEC_ID, THEME, std::vector<int32_t>{3, 1, 4, 1, 5});
        view = screen;
        open();
        return screen;
    }

    // Frames of 0.1 s, the tweens advancing with them.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame();
            TweenClock::global().advance(0.1);
        }
    }
};

}  // namespace lumi::testing
