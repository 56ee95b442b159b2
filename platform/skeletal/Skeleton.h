#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/skeletal/SkeletonData.h"

namespace lumi {

// One posed instance of a skeleton file: each bone's local pose and world transform (in the
// skeleton's space), each slot's attachment and colour, and the skin it wears.
class Skeleton {
public:
    struct Bone {
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
        Matrix world;
    };
    struct Slot {
        // The name of what the slot shows, kept when the skin lacks it so that another skin
        // can supply it; none shows nothing.
        std::optional<std::string> attachmentName;
        const RegionAttachment* attachment = nullptr;
        uint32_t color = 0xFFFFFFFF;  // 0xAARRGGBB
    };
    using Report = std::function<void(const std::string&)>;

    // Starts in the setup pose with no skin (attachments come from the "default" skin).
    // Problems (an unknown skin) go to `report`.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data, Report report = {});

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }

    // The skin of that name: each slot keeps the name of what it shows and takes that
    // attachment from the new skin (or the default skin, or none when neither has it). An unknown name is reported and
    // changes nothing; false then.
    bool setSkin(std::string_view name);
    const SkeletonSkin* skin() const { return skin_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void setBoneToSetup(int bone);
    void setSlotToSetup(int slot);
    // Shows the attachment of that name on the slot, from the skin or the default skin;
    // none (or a name neither has) hides it.
    void setAttachment(int slot, const std::string* name);

    // Recomputes every bone's world transform from the local poses, parents first.
    void updateWorldTransform();

private:
    const RegionAttachment* findAttachment(int slot, std::string_view name) const;

    std::shared_ptr<const SkeletonData> data_;
    Report report_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const SkeletonSkin* skin_ = nullptr;
};

}  // namespace lumi
