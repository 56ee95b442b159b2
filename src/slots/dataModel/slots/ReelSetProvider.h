#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/FieldInfo.h"
#include "core/record/Record.h"
#include "slots/dataModel/spec/Reel.h"

namespace lumi {

// One reel per strip, left to right.
using ReelSet = std::vector<std::shared_ptr<Reel>>;

// The strips of a slot machine as its static data describes them. Every kind answers how many
// reels there are, the strips as lists of symbol names (reel 0 first) and the reel sets built
// from them (set 0 the base game's, set 1 the free spins' when the kind has one). The base
// itself describes nothing: no reels, no strips, no reel sets.
class ReelSetProvider : public Record {
    LUMI_RECORD(ReelSetProvider)

    ~ReelSetProvider() override = default;

    std::string name;

    virtual int32_t numReels() { return 0; }
    // None when the kind has no strips of its own.
    virtual std::optional<std::vector<Strip>> getReelSymbols() { return std::nullopt; }
    virtual std::vector<ReelSet> getReels() { return {}; }

    // Picks the kind a data object describes by the last segment of its "_type" (after a last
    // "." and a last "$"); the base for an object without one or one naming no kind.
    static const ClassInfo* kindOf(const Value& data);
    // The same for the field of that name of a data object: a field's provider type.
    static const ClassInfo* kindOfField(const Value& parent, std::string_view fieldName);

protected:
    // One reel per strip of the provider, each holding that very list.
    static ReelSet makeReels(ReelSetProvider& provider);
};

}  // namespace lumi
