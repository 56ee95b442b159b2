#include "slots/dataModel/slots/GeneratedReelSet.h"

#include <cstddef>

#include "core/model/ConsoleModel.h"
#include "core/record/RecordClass.h"
#include "core/util/VectorUtil.h"

namespace lumi {
namespace {

// One symbol of a reel while its strip is laid out. The frequency and the accumulator are
// kept exactly, in units of 1 / (total × entries): the frequency count / total is
// count × entries, a starting accumulator i / entries is i × total, and 1 is total × entries.
struct Diffusion {
    const std::string* name;
    int64_t frequency;
    int64_t accumulator;
};

}  // namespace

const ClassInfo& GeneratedReelSet::classInfo() {
    static const ClassInfo info = RecordClass<GeneratedReelSet>("dataModel.slots.GeneratedReelSet")
                                      .extends<ReelSetProvider>()
                                      .field("reelSymbols", &GeneratedReelSet::reelSymbols)
                                      .build();
    return info;
}

int32_t GeneratedReelSet::numReels() {
    return reelSymbols.empty() ? 0 : static_cast<int32_t>(reelSymbols.begin()->second.size());
}

std::optional<std::vector<Strip>> GeneratedReelSet::getReelSymbols() {
    if (!strips_) {
        std::vector<Strip> strips;
        const int32_t reels = numReels();
        for (int32_t reel = 0; reel < reels; ++reel)
            strips.push_back(std::make_shared<std::vector<std::string>>(generateStrip(reel)));
        strips_ = std::move(strips);
    }
    return strips_;
}

std::vector<std::string> GeneratedReelSet::generateStrip(int32_t reel) const {
    auto countOf = [reel](const std::vector<int32_t>& counts) -> int64_t {
        const auto r = static_cast<std::size_t>(reel);
        return r < counts.size() && counts[r] > 0 ? counts[r] : 0;
    };
    int64_t total = 0;
    for (const auto& [name, counts] : reelSymbols) total += countOf(counts);
    if (total > MAX_STRIP_LENGTH) {
        if (ConsoleModel* console = ConsoleModel::instance())
            console->logError("GeneratedReelSet: the counts of reel " + std::to_string(reel) + " add up to " +
                              std::to_string(total) + " symbols; no strip is made for it");
        return {};
    }
    std::vector<Diffusion> entries;
    for (const auto& [name, counts] : reelSymbols)
        if (const int64_t count = countOf(counts); count > 0) entries.push_back({&name, count, 0});
    VectorUtil::shuffle(entries);
    const auto length = static_cast<int64_t>(entries.size());
    for (int64_t i = 0; i < length; ++i) {
        entries[static_cast<std::size_t>(i)].frequency *= length;
        entries[static_cast<std::size_t>(i)].accumulator = i * total;
    }
    const int64_t one = total * length;
    std::vector<std::string> strip;
    strip.reserve(static_cast<std::size_t>(total));
    int64_t toPlace = total;
    while (toPlace > 0) {
        // A pass always runs to its end: entries after the last placement still take their share.
        for (Diffusion& entry : entries) {
            entry.accumulator += entry.frequency;
            if (entry.accumulator >= one && toPlace > 0) {
                entry.accumulator -= one;
                strip.push_back(*entry.name);
                --toPlace;
            }
        }
    }
    return strip;
}

}  // namespace lumi
