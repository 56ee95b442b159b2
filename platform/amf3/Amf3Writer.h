#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/amf3/Amf3ClassRegistry.h"
#include "platform/amf3/Amf3Error.h"
#include "platform/amf3/Amf3Marker.h"
#include "platform/value/Value.h"

namespace lumi {

struct Amf3WriteResult {
    // The encoded value; empty when writing failed.
    std::vector<uint8_t> bytes;
    std::optional<Amf3Error> error;

    bool ok() const { return !error; }
};

// Writes one value as AMF3, with string, object and traits references: a container met again
// (a shared object, or the target of a back reference that closes a cycle) is written as a
// reference, and objects of one class name, sealed member names and dynamic flag share traits.
//
// Mapping: an Integer inside the 29-bit range is an AMF3 integer, any other number a double.
// An object's first sealedCount members are its sealed members; an anonymous object, or one
// with members beyond those, is dynamic. An object marked externalizable is written by the
// writer its registered class provides; one without fails. Dates, XML and byte arrays take
// their places in the object table as the reader expects.
//
// A value the reader could not read back fails with an error instead of writing bytes: an
// empty member name in a dynamic or associative part (the empty name ends that part), a length
// beyond the 28-bit range, or nesting deeper than kAmf3MaxDepth.
class Amf3Writer {
public:
    explicit Amf3Writer(const Amf3ClassRegistry& registry = Amf3ClassRegistry::standard()) : registry_(registry) {}
    // The registry must outlive the writer.
    explicit Amf3Writer(Amf3ClassRegistry&&) = delete;

    Amf3WriteResult write(const Value& value) const;

private:
    const Amf3ClassRegistry& registry_;
};

}  // namespace lumi
