#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/skeletal/BoneData.h"
#include "platform/skeletal/SkeletalAnimation.h"
#include "platform/skeletal/SkeletonSkin.h"
#include "platform/skeletal/SlotData.h"
#include "platform/texture/LoadResult.h"

namespace lumi {

class Value;

// A skeleton file, read once and shared by every skeleton made from it; it never changes
// after reading. The file's format is described in platform/skeletal/README.md.
//
// Bones may come in any order in the file; updateOrder() lists them parents first. Skins and
// animations keep their file order.
class SkeletonData {
public:
    // Bounds a downloaded file must keep; beyond them it is refused.
    static constexpr std::size_t MAX_BONES = 512;
    static constexpr std::size_t MAX_SLOTS = 512;
    static constexpr std::size_t MAX_SKINS = 256;
    static constexpr std::size_t MAX_ATTACHMENTS = 8192;
    static constexpr std::size_t MAX_ANIMATIONS = 1024;
    static constexpr std::size_t MAX_KEYS = 1 << 20;  // over all timelines of the file

    // The skeleton from a parsed file, its JSON text or its bytes. Any fault of the file gives
    // no skeleton and an error naming what is wrong and where; nothing throws.
    static LoadResult<const SkeletonData> read(const Value& file);
    static LoadResult<const SkeletonData> readText(std::string_view json);
    static LoadResult<const SkeletonData> readBytes(std::span<const uint8_t> bytes);

    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<int>& updateOrder() const { return updateOrder_; }
    const std::vector<SlotData>& slots() const { return slots_; }
    const std::vector<SkeletonSkin>& skins() const { return skins_; }
    const std::vector<SkeletalAnimation>& animations() const { return animations_; }

    // -1 / none when there is no such name.
    int findBone(std::string_view name) const;
    int findSlot(std::string_view name) const;
    const SkeletonSkin* findSkin(std::string_view name) const;
    const SkeletalAnimation* findAnimation(std::string_view name) const;
    // The skin named "default", which holds what the other skins do not.
    const SkeletonSkin* defaultSkin() const { return findSkin("default"); }

    // In file order.
    std::vector<std::string> animationNames() const;
    std::vector<std::string> skinNames() const;
    // 0 for an unknown name.
    double duration(std::string_view animation) const;

private:
    friend class SkeletonReader;

    std::vector<BoneData> bones_;
    std::vector<int> updateOrder_;
    std::vector<SlotData> slots_;
    std::vector<SkeletonSkin> skins_;
    std::vector<SkeletalAnimation> animations_;
};

}  // namespace lumi
