#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/amf3/Amf3ClassRegistry.h"
#include "platform/amf3/Amf3Error.h"
#include "platform/amf3/Amf3Marker.h"
#include "platform/value/Value.h"

namespace lumi {

struct Amf3Result {
    // The value read; undefined when reading failed.
    Value value;
    std::optional<Amf3Error> error;
    // Bytes the value took from the start of the input (bytes after it are left alone).
    std::size_t consumed = 0;

    bool ok() const { return !error; }
};

// Reads one AMF3 value into a Value, with the string, object and traits reference tables of
// the standard. An object referenced again once complete is the same shared container; a
// reference to a container that is still being read (a cycle) is stored as a back reference,
// so a cyclic graph frees itself when its holders let go.
//
// Input is untrusted: every length is checked against the bytes left before anything is
// allocated, references are checked against their tables, and containers nest at most
// kAmf3MaxDepth deep, counting the depth of complete containers reached by reference (so no
// later walk or release of the value can recurse deeper). A member name or string repeated by
// reference is one shared text, however many places hold it; the total length of the member
// names that objects are given is still bounded by a budget that grows with the input, so the
// work a small input asks for (names compared, written out again) stays bounded. Any failure
// is returned as an error naming what failed and where; read() never throws.
class Amf3Reader {
public:
    explicit Amf3Reader(const Amf3ClassRegistry& registry = Amf3ClassRegistry::standard()) : registry_(registry) {}
    // The registry must outlive the reader.
    explicit Amf3Reader(Amf3ClassRegistry&&) = delete;

    Amf3Result read(std::span<const uint8_t> bytes) const;
    Amf3Result read(std::string_view bytes) const {
        return read(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    }

    // Bytes of member names one read may copy: the base plus a multiple of the input size.
    static constexpr std::size_t kNameBudgetBase = std::size_t{64} << 20;
    static constexpr std::size_t kNameBudgetPerInputByte = 64;

private:
    const Amf3ClassRegistry& registry_;
};

}  // namespace lumi
