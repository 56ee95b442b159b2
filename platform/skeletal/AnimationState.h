#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/signal/Signal.h"
#include "platform/skeletal/SkeletonData.h"
#include "platform/skeletal/TrackEntry.h"

namespace lumi {

class Skeleton;

// Plays animations of one skeleton file on numbered tracks (0 for the main animation, 1 for
// one blended over it, and so on), later tracks applied over earlier ones. There is no
// mixing: a new animation takes over at once.
//
// Replacing a track's animation (by another or by the empty animation) drops what the old
// one did: on the next apply, every bone property and slot it keyed returns to the setup
// pose before the tracks are applied. Clearing tracks leaves the pose as it stands.
class AnimationState {
public:
    static constexpr int MAX_TRACKS = 16;
    using Report = std::function<void(const std::string&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data, Report report = {});

    // The animation of that name on the track, from its start. An unknown or empty name, or
    // a track out of range, is reported and plays nothing: none is returned and the track
    // keeps what it had.
    std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view name, bool loop);
    // The empty animation on the track (no mixing): its old animation's effect is dropped.
    std::shared_ptr<TrackEntry> setEmptyAnimation(int track);
    void clearTrack(int track);
    void clearTracks();
    // None when the track is empty.
    std::shared_ptr<TrackEntry> current(int track) const;

    // Moves every track on; then completions are called, entries' listeners first.
    void update(double seconds);
    // Poses the skeleton's bones and slots from the tracks (world transforms are the
    // caller's to update).
    void apply(Skeleton& skeleton);

    // Called for the completion of an entry of any track.
    Connection addCompleteListener(std::function<void(TrackEntry&)> listener);
    void clearListeners() { complete_.removeAll(); }
    // The state's listeners and those of every current entry.
    void clearAllListeners();

private:
    bool checkTrack(int track) const;
    void replace(int track, std::shared_ptr<TrackEntry> entry);
    static void applyAnimation(const SkeletalAnimation& animation, double time, Skeleton& skeleton);
    static void dropEffect(const SkeletalAnimation& animation, Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> data_;
    Report report_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<const SkeletalAnimation*> dropped_;
    std::vector<std::shared_ptr<TrackEntry>> due_;
    Signal<TrackEntry&> complete_;
};

}  // namespace lumi
