#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/value/Value.h"

namespace lumi::bench {

// The record count at which the document is about 10 MB of compact JSON.
inline constexpr std::size_t staticDataObjectCount = 44'000;

// A document shaped like the static data the game loads at start: one object whose members
// (named "<Type>_<id>") are records of a few kinds, each with its class in a "_type" member
// ("com.x.SlotMachineSpec", ...) and, as decoded AMF3 records have it, as its class name; an
// integer "id", integers beyond 2^31, doubles, short strings, booleans and nested arrays and
// objects. The same count and seed give the same document on every platform.
Value makeStaticDataDocument(std::size_t objectCount, uint32_t seed);

}  // namespace lumi::bench
