#pragma once

#include "platform/skeletal/SkeletonData.h"

namespace lumi {

// Reads the skeleton file format of README.md into SkeletonData, checking every field.
class SkeletonReader {
public:
    static LoadResult<const SkeletonData> read(const Value& file);

private:
    class Reader;
};

}  // namespace lumi
