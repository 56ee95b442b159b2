#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lumi {

// A slot of a skeleton file: a place on a bone that shows one attachment at a time, tinted
// by a colour. The slots' order in the file is the order in which they are drawn (the first
// at the back).
struct SlotData {
    std::string name;
    int bone = 0;                           // index into SkeletonData::bones()
    std::optional<std::string> attachment;  // shown in the setup pose; none shows nothing
    uint32_t color = 0xFFFFFFFF;            // 0xAARRGGBB
};

}  // namespace lumi
