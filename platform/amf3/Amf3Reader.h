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
    // Bytes the read derived from the input (see Amf3Reader::derivedBudget), never more than
    // its budget: when the read was refused for passing it, what it had derived until then.
    std::size_t derived = 0;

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
// work a small input asks for (names compared, written out again) stays bounded. So is what
// the value stands for to whoever walks it (see derivedBudget): references repeat whole
// values, and a value that repeats one twice at every level doubles with each. Any failure is
// returned as an error naming what failed and where; read() never throws.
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

    // What one read may derive from an input of that size: kDerivedBudgetPerInputByte times
    // the size, at most kDerivedBudgetCap. A read derives the bytes it reads, and once more
    // every stretch that stands for more than its own bytes wherever it stands: a complete
    // value that a reference repeats (with all it derived), a text sent by reference, the
    // class name of each object, and a dictionary key that is no text (the text a printer or
    // a map by name makes of it repeats the key whole, so keys nested in keys double at each
    // level). It is the size the input would take with every shared part written out in full,
    // the measure of the work that walking or printing the value asks for. Counted as the read
    // goes, before what a count stands for is made; past the budget the read fails.
    static constexpr std::size_t kDerivedBudgetPerInputByte = 64;
    static constexpr std::size_t kDerivedBudgetCap = std::size_t{256} << 20;
    static std::size_t derivedBudget(std::size_t inputSize);

private:
    const Amf3ClassRegistry& registry_;
};

}  // namespace lumi
