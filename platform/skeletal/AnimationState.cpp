/*
 * Plays keyed animations on tracks and writes the resulting pose into a skeleton. Setting an
 * animation puts a new entry on its track and remembers the replaced one in dropped_. update then
 * moves the entries' time on and calls completion listeners, without touching the skeleton. apply
 * first undoes the dropped animations and then writes the tracks in ascending order. Poses are
 * computed from the setup pose rather than from the skeleton's present values, so repeated applies
 * do not accumulate.
 */
#include "platform/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/skeletal/Skeleton.h"

namespace lumi {
namespace {

// The last key at or before t (the first key before it starts).
template <class Key>
std::size_t keyAt(const std::vector<Key>& keys, double t) {
    // Needs keys sorted by time. With keys at 0, 1 and 2, t = 1 finds the key at 2 and steps back
    // to index 1. Callers index with the result, so the list must not be empty.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](double v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

// How far t lies from key i towards key i + 1: 0 when the key holds.
template <class Key>
double progress(const std::vector<Key>& keys, std::size_t i, double t) {
    // The last key, a stepped key and a time before the first key all hold their value.
    if (i + 1 >= keys.size() || keys[i].curve == KeyCurve::Stepped || t <= keys[i].time) return 0;
    const double span = keys[i + 1].time - keys[i].time;
    // Between keys at 1 and 3, t = 1.5 gives 0.25. The span test avoids dividing by zero.
    return span > 0 ? std::clamp((t - keys[i].time) / span, 0.0, 1.0) : 1;
}

uint32_t mixColor(uint32_t from, uint32_t to, double p) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Each 8-bit channel is mixed separately, so the order of channels does not matter. From 0
        // to 255 at p = 0.5 the mix is 127.5, which lround takes to 128.
        const double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        out |= static_cast<uint32_t>(std::lround(a + (b - a) * p)) << shift;
    }
    return out;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, Report report)
    : data_(std::move(data)), report_(std::move(report)) {}

bool AnimationState::checkTrack(int track) const {
    if (track >= 0 && track < MAX_TRACKS) return true;
    if (report_) report_("animation state: no track " + std::to_string(track));
    return false;
}

void AnimationState::replace(int track, std::shared_ptr<TrackEntry> entry) {
    const auto index = static_cast<std::size_t>(track);
    // Setting track 3 first leaves tracks 0 to 2 null, which is why loops over tracks_ test each
    // entry.
    if (tracks_.size() <= index) tracks_.resize(index + 1);
    // The effect cannot be undone here, as no skeleton is at hand, so the animation waits for the
    // next apply. An empty entry has no effect to drop.
    if (tracks_[index] && tracks_[index]->animation()) dropped_.push_back(tracks_[index]->animation());
    tracks_[index] = std::move(entry);
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    if (!checkTrack(track)) return nullptr;
    const SkeletalAnimation* animation = name.empty() ? nullptr : data_->findAnimation(name);
    if (!animation) {
        if (report_) {
            report_(name.empty() ? std::string("animation state: an animation without a name")
                                 : "animation state: no animation \"" + std::string(name) + "\"");
        }
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>(track, animation, loop);
    replace(track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::setEmptyAnimation(int track) {
    if (!checkTrack(track)) return nullptr;
    // A null animation marks the empty entry: apply skips it, while replace still queues the old
    // animation's effect for dropping.
    auto entry = std::make_shared<TrackEntry>(track, nullptr, false);
    replace(track, entry);
    return entry;
}

void AnimationState::clearTrack(int track) {
    // Bypasses replace, so nothing is added to dropped_ and the pose stays. A track out of range
    // is ignored without a report.
    if (track >= 0 && static_cast<std::size_t>(track) < tracks_.size()) tracks_[static_cast<std::size_t>(track)].reset();
}

void AnimationState::clearTracks() { tracks_.clear(); }

std::shared_ptr<TrackEntry> AnimationState::current(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::update(double seconds) {
    due_.clear();
    // All entries advance before any listener runs, so a listener sees every track at its new
    // time.
    for (const auto& entry : tracks_)
        if (entry && entry->advance(seconds)) due_.push_back(entry);
    if (due_.empty()) return;
    // Listeners may change the tracks; they are called from a list of their own.
    std::vector<std::shared_ptr<TrackEntry>> due;
    // The shared pointers in the local list also keep an entry alive when a listener replaces or
    // clears its track.
    due.swap(due_);
    for (const auto& entry : due) {
        entry->complete_.dispatch(*entry);
        complete_.dispatch(*entry);
    }
}

void AnimationState::dropEffect(const SkeletalAnimation& a, Skeleton& skeleton) {
    for (const auto& t : a.bones) {
        const BoneData& setup = skeleton.data().bones()[static_cast<std::size_t>(t.bone)];
        Skeleton::Bone& b = skeleton.bones()[static_cast<std::size_t>(t.bone)];
        // Puts back the setup values of the keyed property alone; other properties of the bone are
        // left as they are.
        switch (t.property) {
            case BoneProperty::Rotate: b.rotation = setup.rotation; break;
            case BoneProperty::Translate: b.x = setup.x; b.y = setup.y; break;
            case BoneProperty::Scale: b.scaleX = setup.scaleX; b.scaleY = setup.scaleY; break;
        }
    }
    for (const auto& t : a.attachments) {
        const SlotData& setup = skeleton.data().slots()[static_cast<std::size_t>(t.slot)];
        skeleton.setAttachment(t.slot, setup.attachment ? &*setup.attachment : nullptr);
    }
    for (const auto& t : a.colors) {
        skeleton.slots()[static_cast<std::size_t>(t.slot)].color = skeleton.data().slots()[static_cast<std::size_t>(t.slot)].color;
    }
}

void AnimationState::applyAnimation(const SkeletalAnimation& a, double time, Skeleton& skeleton) {
    for (const auto& t : a.bones) {
        const std::size_t i = keyAt(t.keys, time);
        const double p = progress(t.keys, i, time);
        const ValueKey& k = t.keys[i];
        // At the last key next is that key itself, which keeps the index in range.
        const ValueKey& next = t.keys[std::min(i + 1, t.keys.size() - 1)];
        const double va = k.a + (next.a - k.a) * p, vb = k.b + (next.b - k.b) * p;
        const BoneData& setup = skeleton.data().bones()[static_cast<std::size_t>(t.bone)];
        Skeleton::Bone& b = skeleton.bones()[static_cast<std::size_t>(t.bone)];
        // Key values are relative to the setup pose: rotation and translation add, scale
        // multiplies. Halfway from 0 to 90 with a setup rotation of 10 gives 55; a scale key of
        // 1.5 on a setup scale of 2 gives 3.
        switch (t.property) {
            case BoneProperty::Rotate: b.rotation = setup.rotation + va; break;
            case BoneProperty::Translate: b.x = setup.x + va; b.y = setup.y + vb; break;
            case BoneProperty::Scale: b.scaleX = setup.scaleX * va; b.scaleY = setup.scaleY * vb; break;
        }
    }
    for (const auto& t : a.attachments) {
        const AttachmentKey& k = t.keys[keyAt(t.keys, time)];
        // keyAt gives index 0 even before the first key, which would show that attachment too
        // early, so the setup attachment stands until then. Bones and colors instead take their
        // first key's value from the start.
        if (time < t.keys.front().time) {
            const SlotData& setup = skeleton.data().slots()[static_cast<std::size_t>(t.slot)];
            skeleton.setAttachment(t.slot, setup.attachment ? &*setup.attachment : nullptr);
        } else {
            skeleton.setAttachment(t.slot, k.name ? &*k.name : nullptr);
        }
    }
    for (const auto& t : a.colors) {
        const std::size_t i = keyAt(t.keys, time);
        const ColorKey& next = t.keys[std::min(i + 1, t.keys.size() - 1)];
        skeleton.slots()[static_cast<std::size_t>(t.slot)].color = mixColor(t.keys[i].color, next.color, progress(t.keys, i, time));
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    // Compares identity, not content: bone and slot indices in the animations are used directly on
    // the skeleton's arrays, so both must share one data object. On a mismatch dropped_ is kept
    // for a later apply.
    if (&skeleton.data() != data_.get()) {
        if (report_) report_("animation state: the skeleton is of another skeleton file");
        return;
    }
    // Must come before the tracks: a bone keyed by both a dropped and a current animation is reset
    // and then posed again. In the other order the reset would wipe out the current pose.
    for (const SkeletalAnimation* a : dropped_) dropEffect(*a, skeleton);
    dropped_.clear();
    for (const auto& entry : tracks_)
        if (entry && entry->animation()) applyAnimation(*entry->animation(), entry->animationTime(), skeleton);
}

Connection AnimationState::addCompleteListener(std::function<void(TrackEntry&)> listener) {
    return complete_.add(std::move(listener));
}

void AnimationState::clearAllListeners() {
    complete_.removeAll();
    // Reaches entries still on a track; one already replaced but held by a caller keeps its
    // listeners.
    for (const auto& entry : tracks_)
        if (entry) entry->clearListeners();
}

}  // namespace lumi
