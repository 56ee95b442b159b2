#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "controls/layout/extensions/SkeletonAnimationElement.h"
#include "platform/clock/Animatable.h"
#include "platform/event/Connection.h"

namespace lumi {

class LobbyView;

// The animated face of a slot-machine card in the second product variant: the shared skeleton
// of the card's mech type, re-textured with the machine's theme. It runs (on the frame clock,
// skeleton and cycle alike) only while the card is on stage and near the viewport, so that a
// lobby of many machines animates only the few the player can see; it shows only near the
// viewport too.
//
// The cycle: 0, 1 or 2 plays of "Loop_Static" (each count equally likely), then one of
// "Loop_ReelSpin", again and again. Each play runs once and holds its last pose until at least
// MIN_PLAY_SECONDS have passed; only the very first play starts from a random point.
class LobbyCardSkeleton : public SkeletonAnimationElement, public Animatable {
public:
    static constexpr std::string_view LOOP_STATIC = "Loop_Static";
    static constexpr std::string_view LOOP_REEL_SPIN = "Loop_ReelSpin";
    static constexpr double MIN_PLAY_SECONDS = 8;
    // The viewport in card slots around the lobby's scroll position, both ends included.
    static constexpr double VIEW_BEFORE = 4.5;
    static constexpr double VIEW_AFTER = 2.5;

    // `index`: the card's place over the whole main list (page × items per page + slot).
    LobbyCardSkeleton(const std::shared_ptr<LobbyView>& lobby, int index, std::shared_ptr<IAssetMediator> assets);
    ~LobbyCardSkeleton() override;

    int index() const { return index_; }
    bool isInViewport() const;

    // On stage: the first time the cycle starts (random start); then it runs when in view.
    void onSetup();
    void onTearDown();
    void pause();
    void resume();
    // Whether the card runs on the frame clock.
    bool running() const;

    void advanceTime(double seconds) override;
    // Seconds since the current play started (clock time while running only).
    double elapsed() const { return elapsed_; }
    // Seconds after the start of the current play at which the next one starts.
    double nextStepTime() const { return nextStepTime_; }

    void dispose() override;

private:
    void subscribe();
    void cycle(bool randomStart);
    void nextPlay(bool randomStart);
    void playOnce(std::string_view name, bool randomStart, std::function<void()> then);
    void onScroll();

    std::weak_ptr<LobbyView> lobby_;
    int index_;
    bool first_ = true;
    bool subscribed_ = false;
    int staticsLeft_ = 0;
    double elapsed_ = 0;
    double nextStepTime_ = 0;
    std::function<void()> next_;
    Connection added_;
    Connection removed_;
    Connection scroll_;
};

}  // namespace lumi
