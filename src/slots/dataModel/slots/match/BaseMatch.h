#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"
#include "slots/dataModel/slots/ReelSetProvider.h"

namespace lumi {

class Reel;
class SlotMachineSpec;

// One entry of a machine's paytable: which symbols, how many of them, on which kinds of spin.
// Each kind counts, for a reel set of the machine, the strip-stop combinations that make the
// match, one number per entry of `counts`; the base itself counts nothing.
class BaseMatch : public Record {
    LUMI_RECORD(BaseMatch)

    static constexpr std::string_view SPIN_TYPE_BET = "BET";
    static constexpr std::string_view SPIN_TYPE_FREE = "FREE";

    std::optional<std::string> displayName;
    std::optional<std::string> displayDescription;
    bool anyOf = false;
    bool distinct = false;
    std::vector<int32_t> counts;
    std::vector<std::string> symbols;
    std::optional<std::vector<std::string>> spinTypes;

    // The spec's id of one of the match's symbols; the table of the match's symbols is built
    // on the first call. -1 for a name the match or the spec lacks.
    int32_t getSymbolId(const SlotMachineSpec& spec, std::string_view symbolName);
    // The combinations of the reel set at that index of the spec's reel data, one count per
    // entry of `counts`. Counts are 64-bit: a product of strip lengths outgrows 32 bits soon.
    // Throws an Error for a reel set the spec lacks, and for a kind that cannot count.
    virtual std::vector<int64_t> test(const SlotMachineSpec& spec, int32_t reelSetIndex) const;
    // How often the match's symbols stand on the reel's strip, all together.
    int32_t countSymbolsByName(const Reel& reel) const;
    // True without spin types, else whether the kind is among them.
    bool isSpinType(std::string_view spinType) const;

protected:
    // The reel set at that index; throws an Error when there is none.
    static const ReelSet& reelSet(const SlotMachineSpec& spec, int32_t reelSetIndex);
    // The strip length of a reel (0 for none).
    static int64_t length(const std::shared_ptr<Reel>& reel);

private:
    std::optional<std::map<std::string, int32_t, std::less<>>> symbolIds_;
};

}  // namespace lumi
