#pragma once

namespace lumi::ui {

// The motion of content thrown by a released drag, along one axis.
//
// The content leaves at the finger's release speed v0 (points per millisecond) and loses speed
// geometrically: t milliseconds later it moves at v0 * r^t, where r, the deceleration rate, is
// the share of the speed kept per millisecond (0 < r < 1; 0.99 halves the speed about every
// 69 ms). The throw ends when the speed has fallen to MINIMUM_SPEED, so
//
//   duration   T    = ln(MINIMUM_SPEED / |v0|) / ln r                       milliseconds
//   covered    d(t) = v0 * (1 - r^t) / -ln r                                points
//   distance   D    = d(T) = sign(v0) * (|v0| - MINIMUM_SPEED) / -ln r       points
//
// A release at MINIMUM_SPEED or slower throws nothing. A throw that would pass an edge stops
// at the edge, at the time t_e at which it has covered the distance d to it:
//
//   t_e = ln(1 - |d| * -ln r / |v0|) / ln r
//
// Between start and end the content follows d(t) exactly, unless the scroller was given an
// ease of its own for throws.
struct ThrowPhysics {
    static constexpr double MINIMUM_SPEED = 0.02;

    // T in milliseconds; 0 when the speed throws nothing.
    static double duration(double speed, double rate);
    // D in points, with the sign of the speed.
    static double distance(double speed, double rate);
    // t_e in milliseconds for a distance shorter than D (in the direction of the speed).
    static double timeToCover(double distance, double speed, double rate);
    // d(t) / d(duration): the share of the way covered after t of `duration` milliseconds.
    static double coveredShare(double t, double duration, double rate);
};

}  // namespace lumi::ui
