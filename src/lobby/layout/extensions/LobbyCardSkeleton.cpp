/*
 * Plays a lobby card's skeleton in an endless cycle of static and reel-spin loops, and halts it
 * when the card leaves the stage or the viewport. Stage and scroll events decide between pause and
 * resume, which add the card to the frame clock or take it off. The clock drives advanceTime,
 * which runs the stored next step once the current play's time is up.
 */
#include "lobby/layout/extensions/LobbyCardSkeleton.h"

#include <algorithm>
#include <cmath>

#include "controls/util/MainFrameClock.h"
#include "lobby/view/lobby/LobbyView.h"
#include "platform/event/Event.h"
#include "platform/random/Random.h"

namespace lumi {

LobbyCardSkeleton::LobbyCardSkeleton(const std::shared_ptr<LobbyView>& lobby, int index,
                                     std::shared_ptr<IAssetMediator> assets)
    : SkeletonAnimationElement(std::move(assets)), lobby_(lobby), index_(index) {
    // The element is its own dispatcher, and the connections are dropped before it goes.
    added_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event& event) {
        if (event.target() == this) onSetup();
    });
    removed_ = addEventListener(Event::REMOVED_FROM_STAGE, [this](Event& event) {
        if (event.target() == this) onTearDown();
    });
    // Without a lobby there is no scroll listener, and isInViewport stays false, so the card never
    // resumes on its own.
    if (lobby) scroll_ = lobby->addListScrollListener([this] { onScroll(); });
}

// The listeners capture a bare this, so they must be cut even if dispose was not called.
LobbyCardSkeleton::~LobbyCardSkeleton() {
    added_.disconnect();
    removed_.disconnect();
    scroll_.disconnect();
}

bool LobbyCardSkeleton::isInViewport() const {
    auto lobby = lobby_.lock();
    if (!lobby) return false;
    const double centre = lobby->horizontalScrollPosition();
    const double at = static_cast<double>(index_);
    // At scroll position 10 the range is 5.5 to 12.5, so cards 6 to 12 are in view.
    return at >= centre - VIEW_BEFORE && at <= centre + VIEW_AFTER;
}

void LobbyCardSkeleton::onSetup() {
    // Later returns to the stage skip this and go on with the play that was held.
    if (first_) {
        first_ = false;
        cycle(true);
    }
    // The first play starts the skeleton; a card out of view holds it there.
    if (isInViewport()) {
        resume();
    } else {
        pause();
    }
}

void LobbyCardSkeleton::onTearDown() { pause(); }

// Leaving the clock also freezes elapsed_, while next_ is kept, so resume picks up the same play.
void LobbyCardSkeleton::pause() {
    if (FrameClock* clock = mainFrameClock()) clock->remove(this);
    stop();
}

void LobbyCardSkeleton::resume() {
    start();
    FrameClock* clock = mainFrameClock();
    // The contains test keeps repeated scroll events from adding the card twice.
    if (!clock || clock->contains(this)) return;
    if (auto self = std::dynamic_pointer_cast<LobbyCardSkeleton>(sharedFromThis())) clock->add(self);
}

bool LobbyCardSkeleton::running() const {
    FrameClock* clock = mainFrameClock();
    return clock && clock->contains(this);
}

void LobbyCardSkeleton::onScroll() {
    const bool inView = isInViewport();
    setVisible(inView);
    // A card off stage holds still until its set-up.
    if (!stage()) return;
    if (inView) {
        resume();
    } else {
        pause();
    }
}

void LobbyCardSkeleton::advanceTime(double seconds) {
    elapsed_ += seconds;
    if (elapsed_ < nextStepTime_ || !next_) return;
    // The step is moved out before it runs because it leads to playOnce, which assigns next_
    // again.
    auto step = std::move(next_);
    next_ = nullptr;
    step();
}

void LobbyCardSkeleton::cycle(bool randomStart) {
    // A whole number 0, 1 or 2, each as likely.
    staticsLeft_ = std::clamp(static_cast<int>(std::floor(Random::uniform() * 3)), 0, 2);
    nextPlay(randomStart);
}

void LobbyCardSkeleton::nextPlay(bool randomStart) {
    // With staticsLeft_ at 2 the order is static, static, reel spin, then a new cycle; follow-up
    // plays pass false and start at the beginning.
    if (staticsLeft_ > 0) {
        --staticsLeft_;
        playOnce(LOOP_STATIC, randomStart, [this] { nextPlay(false); });
        return;
    }
    playOnce(LOOP_REEL_SPIN, randomStart, [this] { cycle(false); });
}

void LobbyCardSkeleton::playOnce(std::string_view name, bool randomStart, std::function<void()> then) {
    // A 4-second animation started at ratio 0.25 has 3 seconds left to play, but the next step
    // waits 8 x 0.75 = 6 seconds.
    const double length = std::max(getDuration(name), MIN_PLAY_SECONDS);
    const double ratio = randomStart ? Random::uniform() : 0;
    const bool wasRunning = running();
    playAt(name, ratio, false);
    // Playing starts the skeleton; a card that is held stays held.
    if (!wasRunning) stop();
    elapsed_ = 0;
    nextStepTime_ = length * (1 - ratio);
    next_ = std::move(then);
}

void LobbyCardSkeleton::dispose() {
    added_.disconnect();
    removed_.disconnect();
    scroll_.disconnect();
    // Dropping the step makes any later advanceTime return without starting a play.
    next_ = nullptr;
    if (FrameClock* clock = mainFrameClock()) clock->remove(this);
    SkeletonAnimationElement::dispose();
}

}  // namespace lumi
