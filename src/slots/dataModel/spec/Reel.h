#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"

namespace lumi {

class SlotMachineSpec;
class Symbol;

// The symbol names of one reel strip in order; index 0 is the first stop. A strip is shared:
// the reels built from a reel set hold the provider's own lists.
using Strip = std::shared_ptr<std::vector<std::string>>;

// One reel strip of a machine.
class Reel : public Record {
    LUMI_RECORD(Reel)

    Reel();
    // A reel over that very list (an empty strip for none).
    explicit Reel(Strip strip);

    // The strip as a list of names, and the shared list itself.
    const std::vector<std::string>& symbols() const { return *strip_; }
    void setSymbols(std::vector<std::string> symbols);
    const Strip& strip() const { return strip_; }

    // The position on the strip that `value` stands for, in [0, strip length), fraction kept.
    // 0 for an empty strip or a value that is not finite.
    double makeValidReelIndex(double value) const;

    // How many entries equal the name.
    int32_t countSymbolsByName(std::string_view name) const;
    // The ids of the strip's symbols in strip order, -1 for an entry that names no symbol of
    // the spec. Kept until the strip changes length, is shuffled or is copied over.
    const std::vector<int32_t>& getSymbolIds(const SlotMachineSpec& spec) const;
    // How many entries stand for a symbol of that id.
    int32_t countSymbols(const SlotMachineSpec& spec, int32_t id) const;
    // The first index at or after `start` whose entry equals the name; -1 when there is none.
    int32_t indexOfSymbolName(std::string_view name, int32_t start = 0) const;
    // The strip becomes a copy of the other reel's.
    void copyFrom(const Reel& other);
    // Shuffles the strip in place (the list is shared with the reel set that made it).
    void shuffle();
    // The symbol named at the cell that `offset` stands for; null on an empty strip or for a
    // name no symbol has.
    std::shared_ptr<Symbol> getSymbol(double offset, const SlotMachineSpec& spec) const;

private:
    Strip strip_;
    mutable std::optional<std::vector<int32_t>> ids_;
};

}  // namespace lumi
