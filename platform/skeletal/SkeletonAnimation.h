#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/clock/Animatable.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Painter.h"
#include "platform/skeletal/AnimationState.h"
#include "platform/skeletal/Skeleton.h"

namespace lumi {

class SkeletonAttachmentLoader;
class Texture;

// A skeleton on the display list: the attachments of its slots drawn in draw order (those of
// one texture or atlas in one draw call), posed by its animation state. It moves only while
// it is on a frame clock, which calls advanceTime; off the clock it holds its pose.
//
// Attachment textures are asked of the loader once per path; a path it cannot find is
// reported once and drawn with the placeholder (or not at all without one).
//
// Disposal takes it off every clock, drops every completion listener and clears its tracks,
// so nothing it played calls back afterwards.
class SkeletonAnimation : public DisplayObject, public Animatable {
public:
    using Report = std::function<void(const std::string&)>;

    // Problems go to `report`, the developer trace when none is given.
    SkeletonAnimation(std::shared_ptr<const SkeletonData> data, std::shared_ptr<SkeletonAttachmentLoader> loader,
                      std::shared_ptr<Texture> placeholder = nullptr, Report report = {});
    ~SkeletonAnimation() override;

    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }

    // Moves the tracks on by the seconds, poses the skeleton and updates its world transforms.
    void advanceTime(double seconds) override;
    // Poses the skeleton from the tracks as they stand, without moving time.
    void updatePose();

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    bool containsPoint(const Point& local) const override;
    void render(Painter& painter) const override;
    void dispose() override;

private:
    const Texture* textureFor(const RegionAttachment& attachment) const;
    // The attachment's quad in the skeleton's space; false when the slot shows nothing.
    bool slotQuad(std::size_t slot, QuadCorners& out, const Texture** texture) const;

    Report report_;
    Skeleton skeleton_;
    AnimationState state_;
    std::shared_ptr<SkeletonAttachmentLoader> loader_;
    std::shared_ptr<Texture> placeholder_;
    mutable std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace lumi
