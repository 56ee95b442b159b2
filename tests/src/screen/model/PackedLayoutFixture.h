#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/amf3/Amf3Writer.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi::test {

inline void putInt32(std::vector<uint8_t>& out, int64_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(u >> shift));
}

// A packed layout file of these paths and objects, in this order, with the objects one after
// another in the object area.
inline std::vector<uint8_t> packedBytes(const std::vector<std::pair<std::string, Value>>& entries) {
    std::vector<uint8_t> index, objects;
    for (const auto& [path, value] : entries) {
        index.push_back(static_cast<uint8_t>(path.size() >> 8));
        index.push_back(static_cast<uint8_t>(path.size()));
        index.insert(index.end(), path.begin(), path.end());
        putInt32(index, static_cast<int64_t>(objects.size()));
        const std::vector<uint8_t> encoded = Amf3Writer().write(value).bytes;
        putInt32(index, static_cast<int64_t>(encoded.size()));
        objects.insert(objects.end(), encoded.begin(), encoded.end());
    }
    std::vector<uint8_t> file;
    putInt32(file, static_cast<int64_t>(8 + index.size()));
    putInt32(file, static_cast<int64_t>(entries.size()));
    file.insert(file.end(), index.begin(), index.end());
    file.insert(file.end(), objects.begin(), objects.end());
    return file;
}

inline std::shared_ptr<const ByteArray> packed(const std::vector<std::pair<std::string, Value>>& entries) {
    return ByteArray::make(packedBytes(entries));
}

// A layout object that names itself, so a test can tell which entry it got.
inline Value layout(const std::string& name) {
    auto o = Object::make();
    o->set("name", Value(name));
    return Value(o);
}

inline std::string nameOf(const Value& v) { return std::string(v["name"].asString().value_or("?")); }

}  // namespace lumi::test
