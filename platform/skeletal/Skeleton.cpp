/*
 * Holds one pose of a shared SkeletonData: the bones' local values, the slots' attachments and
 * colours, and the chosen skin. bones_ and slots_ run parallel to the data's lists, so one index
 * serves both. The setters leave the world matrices stale, so callers finish changing local values
 * and then call updateWorldTransform. A slot's attachment name is looked up when the name or the
 * skin changes, not on each frame.
 */
#include "platform/skeletal/Skeleton.h"

#include <cmath>
#include <numbers>

namespace lumi {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data, Report report)
    : data_(std::move(data)), report_(std::move(report)) {
    bones_.resize(data_->bones().size());
    slots_.resize(data_->slots().size());
    setToSetupPose();
    updateWorldTransform();
}

const RegionAttachment* Skeleton::findAttachment(int slot, std::string_view name) const {
    if (skin_) {
        if (const RegionAttachment* a = skin_->find(slot, name)) return a;
    }
    // The default skin is skipped when it is the worn one, as it has just been searched.
    if (const SkeletonSkin* d = data_->defaultSkin(); d && d != skin_) return d->find(slot, name);
    return nullptr;
}

bool Skeleton::setSkin(std::string_view name) {
    const SkeletonSkin* skin = data_->findSkin(name);
    if (!skin) {
        if (report_) report_("skeleton: no skin \"" + std::string(name) + "\"");
        return false;
    }
    skin_ = skin;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.attachment = s.attachmentName ? findAttachment(static_cast<int>(i), *s.attachmentName) : nullptr;
    }
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) setBoneToSetup(static_cast<int>(i));
}

void Skeleton::setSlotsToSetupPose() {
    for (std::size_t i = 0; i < slots_.size(); ++i) setSlotToSetup(static_cast<int>(i));
}

void Skeleton::setBoneToSetup(int bone) {
    const BoneData& d = data_->bones()[static_cast<std::size_t>(bone)];
    Bone& b = bones_[static_cast<std::size_t>(bone)];
    b.x = d.x;
    b.y = d.y;
    b.rotation = d.rotation;
    b.scaleX = d.scaleX;
    b.scaleY = d.scaleY;
}

void Skeleton::setSlotToSetup(int slot) {
    const SlotData& d = data_->slots()[static_cast<std::size_t>(slot)];
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.color = d.color;
    setAttachment(slot, d.attachment ? &*d.attachment : nullptr);
}

void Skeleton::setAttachment(int slot, const std::string* name) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (!name) {
        s.attachmentName.reset();
        s.attachment = nullptr;
        return;
    }
    // Animations set the same name frame after frame: look it up only when it changes.
    if (s.attachmentName && *s.attachmentName == *name) return;
    // The name is stored even when neither skin has it, so the early return above also spares
    // repeated failed lookups.
    s.attachmentName = *name;
    s.attachment = findAttachment(slot, *name);
}

void Skeleton::updateWorldTransform() {
    constexpr double toRadians = std::numbers::pi / 180;
    const auto& data = data_->bones();
    // A parent's world matrix must be fresh before its children use it, hence this order and not
    // the index order.
    for (int i : data_->updateOrder()) {
        Bone& b = bones_[static_cast<std::size_t>(i)];
        const double r = b.rotation * toRadians;
        const double cs = std::cos(r), sn = std::sin(r);
        Matrix local{cs * b.scaleX, sn * b.scaleX, -sn * b.scaleY, cs * b.scaleY, b.x, b.y};
        const int parent = data[static_cast<std::size_t>(i)].parent;
        // The local transform applies first, then the parent's: a bone at (10, 0) under an
        // unturned, unscaled root at (5, 5) lands at (15, 5).
        b.world = parent < 0 ? local : local.concat(bones_[static_cast<std::size_t>(parent)].world);
    }
}

}  // namespace lumi
