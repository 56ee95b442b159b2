/*
 * Turns a skeleton file into a shared read-only skeleton and answers lookups by name. Bytes are
 * viewed as text, the text is parsed as JSON, and the parsed value goes to SkeletonReader; a fault
 * in the JSON or in its content comes back as a failed result. The find methods scan their lists
 * in file order, and the indexes they return are the ones that slots, timelines and poses use.
 */
#include "platform/skeletal/SkeletonData.h"

#include "platform/json/JsonReader.h"
#include "platform/skeletal/SkeletonReader.h"

namespace lumi {

LoadResult<const SkeletonData> SkeletonData::read(const Value& file) { return SkeletonReader::read(file); }

LoadResult<const SkeletonData> SkeletonData::readText(std::string_view json) {
    json::ParseResult parsed = json::parse(json);
    if (!parsed.ok()) {
        const json::ParseError& e = *parsed.error;
        return LoadResult<const SkeletonData>::failure("skeleton file: not JSON at line " + std::to_string(e.line) +
                                                       ", column " + std::to_string(e.column) + ": " + e.message);
    }
    return read(parsed.value);
}

LoadResult<const SkeletonData> SkeletonData::readBytes(std::span<const uint8_t> bytes) {
    return readText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// SkeletonReader calls this while the list is still being filled, to catch duplicate names, so it
// must not rely on a finished file.
int SkeletonData::findBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(std::string_view name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into skins_ and lives only as long as this data, which is why Skeleton holds
// the data by shared pointer.
const SkeletonSkin* SkeletonData::findSkin(std::string_view name) const {
    for (const auto& s : skins_)
        if (s.name() == name) return &s;
    return nullptr;
}

const SkeletalAnimation* SkeletonData::findAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name) return &a;
    return nullptr;
}

std::vector<std::string> SkeletonData::animationNames() const {
    std::vector<std::string> out;
    out.reserve(animations_.size());
    for (const auto& a : animations_) out.push_back(a.name);
    return out;
}

std::vector<std::string> SkeletonData::skinNames() const {
    std::vector<std::string> out;
    out.reserve(skins_.size());
    for (const auto& s : skins_) out.push_back(s.name());
    return out;
}

double SkeletonData::duration(std::string_view animation) const {
    const SkeletalAnimation* a = findAnimation(animation);
    return a ? a->duration : 0;
}

}  // namespace lumi
