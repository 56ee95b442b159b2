#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/event/Connection.h"
#include "platform/geom/Point.h"

namespace lumi {

class ChipSpinView;
class IParticleEmitter;
class MiniProcessManager;

// One stream of flying chips, a layout element of the chip-spin overlay. Its children named
// "ChipSpin" (in child order) are the chips, each holding its picture and a particle emitter
// "ChipParticle"; the child "Burst" is the emitter that bursts where the stream starts. It
// collects them by name when it reaches the stage and whenever the overlay hands it its back
// reference, and then hides itself: hidden is idle, visible is a flight in progress.
//
// Every tween and delayed call of a flight runs on the overlay's scheduler and dies with the
// element: an element that is gone mid-flight calls nothing more.
class ChipSpin : public Sprite {
public:
    using Function = std::function<void()>;

    static constexpr const char* BURST = "Burst";
    static constexpr const char* CHIP = "ChipSpin";
    static constexpr const char* CHIP_PARTICLE = "ChipParticle";
    // A flight needs a last chip that is not its first.
    static constexpr int MIN_CHIPS = 2;
    static constexpr const char* TOO_FEW_CHIPS = "A ChipSpin element needs at least two chips; its flights end at once.";

    ChipSpin();
    ~ChipSpin() override;

    // The overlay, whose scheduler runs the flights.
    std::shared_ptr<ChipSpinView> chipSpinView() const { return view_.lock(); }
    void setChipSpinView(const std::shared_ptr<ChipSpinView>& view);
    // The overlay's scheduler; none without an overlay on the stage.
    std::shared_ptr<MiniProcessManager> localProcessManager() const;

    // Flies the chips from start to end (both in this element's coordinates); each chip takes
    // `duration` seconds, chip i starting i x duration / n after the first. onHit runs as each
    // chip but the last lands; onComplete when the last lands. A flight asked of a busy element,
    // of one with fewer than two chips or of one without an overlay completes at once and
    // flies nothing (the second case is reported once).
    void play(const Point& start, const Point& end, double duration, Function onHit = {}, Function onComplete = {});
    bool busy() const { return visible(); }

    // Takes the burst, the chips and their emitters from the children by name.
    void collect();
    int chipCount() const { return static_cast<int>(chips_.size()); }
    const std::vector<std::shared_ptr<DisplayObject>>& chips() const { return chips_; }
    const std::shared_ptr<DisplayObject>& burst() const { return burst_; }
    // One per chip, in chip order; none for a chip without "ChipParticle".
    const std::vector<std::shared_ptr<DisplayObject>>& chipParticles() const { return particles_; }

    void dispose() override;

private:
    void startFlight(int index, const Point& start, const Point& end, double duration, MiniProcessManager& scheduler,
                     const std::shared_ptr<Function>& onHit, const std::shared_ptr<Function>& onComplete);
    void land(int index, const std::shared_ptr<Function>& onHit, const std::shared_ptr<Function>& onComplete);
    void startParticle(int index);

    std::weak_ptr<ChipSpinView> view_;
    std::shared_ptr<DisplayObject> burst_;
    std::vector<std::shared_ptr<DisplayObject>> chips_;
    std::vector<std::shared_ptr<DisplayObject>> particles_;
    // Held while the element lives: the flights' tweens and calls end when it goes.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    bool reportedTooFew_ = false;
    Connection added_;
};

}  // namespace lumi
