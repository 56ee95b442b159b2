#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumi {

// How a key leads to the next: straight towards it, or holding until it.
enum class KeyCurve { Linear, Stepped };

// One key of a numeric timeline: one or two values at a time.
struct ValueKey {
    double time = 0;
    double a = 0;
    double b = 0;
    KeyCurve curve = KeyCurve::Linear;
};

struct ColorKey {
    double time = 0;
    uint32_t color = 0xFFFFFFFF;  // 0xAARRGGBB
    KeyCurve curve = KeyCurve::Linear;
};

// Attachment keys always hold until the next key.
struct AttachmentKey {
    double time = 0;
    std::optional<std::string> name;  // none hides the slot's attachment
};

// What a bone timeline moves. Values are relative to the setup pose: a rotation in degrees
// and a translation are added to the bone's setup values, a scale multiplies them.
enum class BoneProperty { Rotate, Translate, Scale };

struct BoneTimeline {
    int bone = 0;
    BoneProperty property = BoneProperty::Rotate;
    std::vector<ValueKey> keys;  // by time, never empty
};

struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};

// Colours replace the slot's colour, channel by channel.
struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;
};

// A named animation of a skeleton file. Its duration is the time of its last key.
struct SkeletalAnimation {
    std::string name;
    double duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<SlotColorTimeline> colors;
};

}  // namespace lumi
