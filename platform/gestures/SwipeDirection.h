#pragma once

namespace lumi {

// Directions of a swipe, as flags: a recogniser allows any combination.
enum SwipeDirection : unsigned {
    SWIPE_NONE = 0,
    SWIPE_RIGHT = 1,
    SWIPE_LEFT = 2,
    SWIPE_UP = 4,
    SWIPE_DOWN = 8,
    SWIPE_HORIZONTAL = SWIPE_LEFT | SWIPE_RIGHT,
    SWIPE_VERTICAL = SWIPE_UP | SWIPE_DOWN,
    SWIPE_ANY = SWIPE_HORIZONTAL | SWIPE_VERTICAL,
};

}  // namespace lumi
