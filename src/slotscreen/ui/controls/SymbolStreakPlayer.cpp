/*
 * Decides at the spin answer which reels will sound, and acts on that as the reels stop. The
 * answer's window is checked against each streak in turn, and a matching streak is stored in
 * found_ under its reel. A stopping reel then only looks up its entry, plays the sound and
 * animates the symbols. The reel and payline counts from the spec size this state, so the spec
 * must be read before the first reset.
 */
#include "slotscreen/ui/controls/SymbolStreakPlayer.h"

#include "core/record/RecordClass.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "resources/sounds/MiniSoundManager.h"
#include "resources/sounds/SoundManager.h"
#include "server/dataModel/spec/IGameSpecs.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/signals/BetableSlotsBetResponseSignal.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/ReelEngine.h"
#include "slots/util/SlotsUtil.h"

namespace lumi {

const ClassInfo& SymbolStreakPlayer::classInfo() {
    using P = SymbolStreakPlayer;
    static const ClassInfo info = RecordClass<P>("ui.controls.SymbolStreakPlayer")
                                      .implements(IDataModel::classInfo())
                                      .field("symbolsToCheck", &P::symbolsToCheck)
                                      .build();
    return info;
}

SymbolStreakPlayer::SymbolStreakPlayer() = default;

SymbolStreakPlayer::~SymbolStreakPlayer() {
    // The listeners reach this object directly: they go with it.
    betResponseConnection_.disconnect();
    reelStoppedConnection_.disconnect();
}

// Before injection there is no SoundManager to ask, so only the name is kept; postConstruct calls
// this again to fetch the manager.
void SymbolStreakPlayer::setSoundManagerName(std::string name) {
    if (name.empty()) return;
    soundManagerName_ = std::move(name);
    if (sounds_) soundManager_ = sounds_->getMiniSoundManager(soundManagerName_);
}

void SymbolStreakPlayer::setSpecId(int32_t specId) {
    if (specId != 0) specId_ = specId;
}

void SymbolStreakPlayer::inject(Injector& in) {
    in.fill(sounds_);
    in.fill(betResponse_);
    in.fill(reelStopped_, "SlotsReelStopped");
    in.fill(specs_);
}

void SymbolStreakPlayer::postConstruct() {
    // Dropping earlier connections first keeps a second call from leaving two listeners that would
    // play each sound twice.
    betResponseConnection_.disconnect();
    reelStoppedConnection_.disconnect();
    if (betResponse_) {
        betResponseConnection_ = betResponse_->add([this](const ValueList& values) {
            if (values.empty()) return;
            if (const auto response = values[0].asHost<SlotsBetResponse>()) onBetResponse(*response);
        });
    }
    if (reelStopped_) {
        reelStoppedConnection_ = reelStopped_->add([this](const ValueList& values) {
            if (values.empty()) return;
            if (const auto reel = values[0].asNumber()) onReelStopped(static_cast<int32_t>(*reel));
        });
    }
    setSoundManagerName(soundManagerName_);
    setSpecId(specId_);
    // Must come before reset, which sizes the per-reel and per-payline lists from the spec's
    // counts.
    readSpec();
    reset();
}

void SymbolStreakPlayer::removeFromStage() {
    betResponseConnection_.disconnect();
    reelStoppedConnection_.disconnect();
}

// Without a spec the earlier values stay. At first that means no reels, so found_ is empty and
// nothing can be claimed.
void SymbolStreakPlayer::readSpec() {
    const auto spec = specs_ ? SlotsUtil::getSlotsSpec(*specs_, specId_) : nullptr;
    if (!spec) return;
    paylines_ = spec->paylines();
    paylineCount_ = spec->paylineCount();
    numReels_ = spec->numReels();
}

void SymbolStreakPlayer::reset() {
    for (const auto& streak : symbolsToCheck) {
        if (!streak) continue;
        // Each payline starts unbroken. The counts are held at 0 or above because a negative one
        // would turn into a huge size.
        streak->lineStreak.assign(static_cast<std::size_t>(std::max(paylineCount_, 0)), true);
        streak->numFound = 0;
        streak->soundsPlayed = 0;
        streak->rows.assign(static_cast<std::size_t>(std::max(numReels_, 0)), 0);
        if (streak->soundPlayType == SOUND_COLLECTION && soundManager_)
            soundManager_->resetSequentialCollectionCount(streak->soundPrefix);
    }
    found_.assign(static_cast<std::size_t>(std::max(numReels_, 0)), nullptr);
}

// Claims of the previous answer are cleared before the new window is checked. A missing window
// becomes an empty one, in which no cell matches, and an unknown match type claims nothing.
void SymbolStreakPlayer::onBetResponse(const SlotsBetResponse& response) {
    reset();
    window_ = response.window.value_or(Window{});
    spinType_ = response.spinType;
    for (const auto& streak : symbolsToCheck) {
        if (!streak) continue;
        if (streak->matchType == SCATTER_MATCH) {
            checkScatter(streak);
        } else if (streak->matchType == LINE_MATCH) {
            checkLine(streak);
        } else if (streak->matchType == STACK_MATCH) {
            checkStack(streak);
        }
    }
}

// For the list [0, 2, 4], reel 2 gives place 1. A claimed reel gives -1 even to the streak that
// claimed it. Any other result also means the reel is a valid index into found_, which claim
// relies on.
int32_t SymbolStreakPlayer::validReel(const SymbolStreakData& streak, int32_t reel) const {
    if (reel < 0 || static_cast<std::size_t>(reel) >= found_.size() || found_[reel]) return -1;
    const auto reels = streak.validReelsFor(spinType_);
    if (!reels) return -1;
    for (std::size_t i = 0; i < reels->size(); ++i)
        if ((*reels)[i] == reel) return static_cast<int32_t>(i);
    return -1;
}

const std::string* SymbolStreakPlayer::cell(int32_t row, int32_t reel) const {
    // The window comes from the server: a cell beyond it shows nothing.
    if (row < 0 || reel < 0 || static_cast<std::size_t>(row) >= window_.size()) return nullptr;
    const auto& line = window_[row];
    return static_cast<std::size_t>(reel) < line.size() ? &line[reel] : nullptr;
}

void SymbolStreakPlayer::claim(const std::shared_ptr<SymbolStreakData>& streak, int32_t reel) { found_[reel] = streak; }

void SymbolStreakPlayer::checkScatter(const std::shared_ptr<SymbolStreakData>& streak) {
    const auto reels = streak->validReelsFor(spinType_);
    const int32_t listed = reels ? static_cast<int32_t>(reels->size()) : 0;
    for (int32_t reel = 0; reel < numReels_; ++reel) {
        const int32_t place = validReel(*streak, reel);
        if (place == -1) continue;
        for (int32_t row = 0; row < static_cast<int32_t>(window_.size()); ++row) {
            const std::string* name = cell(row, reel);
            if (name && *name == streak->symbolName) {
                ++streak->numFound;
                // The first matching row from index 0 is kept and the search of this reel ends, so
                // a reel adds at most one to the count.
                streak->rows[reel] = row;
                claim(streak, reel);
                break;
            }
        }
        // Once the minimum is out of reach no later reel counts.
        const int32_t remaining = listed - 1 - place;
        // With reels [0, 2, 4] and a minimum of 3, a hit on reel 0 gives 1 + 2 = 3 and the search
        // goes on. A miss on reel 2 gives 1 + 1 = 2, so reel 4 is not checked. The places left are
        // counted from the list's order, which must therefore be ascending.
        if (streak->numFound + remaining < streak->minWin) break;
    }
}

// Claims a reel when at least one payline is unbroken from reel 0 up to it. The first such line in
// payline order sets the row to animate.
void SymbolStreakPlayer::checkLine(const std::shared_ptr<SymbolStreakData>& streak) {
    auto continues = [&](const std::string* name) {
        // An unset wild must match nothing, or a cell with an empty name would continue the line.
        return name && (*name == streak->symbolName || (!streak->wildName.empty() && *name == streak->wildName));
    };
    for (int32_t reel = 0; reel < numReels_; ++reel) {
        for (std::size_t line = 0; line < paylines_.size() && line < streak->lineStreak.size(); ++line) {
            // Once one line has claimed the reel, the other lines are skipped for it but keep
            // their unbroken mark.
            if (!streak->lineStreak[line] || validReel(*streak, reel) == -1) continue;
            const auto& rows = paylines_[line];
            bool unbroken = static_cast<std::size_t>(reel) < rows.size();
            // The whole way back to reel 0 is checked, because earlier reels may have been skipped
            // as claimed or unlisted. For line rows [1, 1, 0], reel 2 tests row 0 there, then row
            // 1 on reels 1 and 0.
            for (int32_t back = reel; unbroken && back >= 0; --back) unbroken = continues(cell(rows[back], back));
            if (unbroken) {
                streak->rows[reel] = rows[reel];
                claim(streak, reel);
            } else {
                streak->lineStreak[line] = false;
            }
        }
    }
}

void SymbolStreakPlayer::checkStack(const std::shared_ptr<SymbolStreakData>& streak) {
    const int32_t rows = static_cast<int32_t>(window_.size());
    for (int32_t reel = 0; reel < numReels_; ++reel) {
        // With no rows the loop below would find no mismatch and count the reel as filled.
        if (rows == 0 || validReel(*streak, reel) == -1) continue;
        bool filled = true;
        for (int32_t row = 0; filled && row < rows; ++row) {
            const std::string* name = cell(row, reel);
            // A prefix test, so the differently named parts of one stacked symbol all count.
            filled = name && name->starts_with(streak->symbolName);
        }
        if (!filled) continue;
        // Here numFound is the number of rows to animate when the reel stops, not a count of
        // reels.
        streak->numFound = rows;
        claim(streak, reel);
    }
}

void SymbolStreakPlayer::onReelStopped(int32_t reel) {
    if (reel < 0 || static_cast<std::size_t>(reel) >= found_.size() || !found_[reel]) return;
    // A copy of the pointer, so the streak stays alive even if found_ is refilled during the calls
    // below.
    const auto streak = found_[reel];
    // Played before the engine is looked up, so the sound does not depend on a reel engine.
    playLandingSound(*streak, reel);
    const auto engine = reelEngine_.lock();
    if (!engine) return;
    auto animate = [&](int32_t row) {
        if (auto symbol = engine->getVisibleSymbolDisplayObject(reel, row))
            engine->animateSymbol(symbol, std::string(LAND_ANIMATION));
    };
    // A stack animates each row from 0 to numFound - 1; the other types animate only the row
    // recorded for this reel.
    if (streak->matchType == STACK_MATCH) {
        for (int32_t row = 0; row < streak->numFound; ++row) animate(row);
    } else if (static_cast<std::size_t>(reel) < streak->rows.size()) {
        animate(streak->rows[reel]);
    }
}

// With the prefix "Land", reel 3 gives "Land3" by reel. By count, the first two landings of a spin
// give "Land0" and "Land1", whichever reels they are on. A collection is played under the prefix
// alone, and reset restarts its sequence.
void SymbolStreakPlayer::playLandingSound(SymbolStreakData& streak, int32_t reel) {
    std::string id;
    switch (streak.soundPlayType) {
        case INDEXED_BY_REEL:
            id = streak.soundPrefix + std::to_string(reel);
            break;
        case INDEXED_BY_COUNT:
            id = streak.soundPrefix + std::to_string(streak.soundsPlayed);
            ++streak.soundsPlayed;
            break;
        case SOUND_COLLECTION:
            id = streak.soundPrefix;
            break;
        default:
            return;  // no sound of its own; the landing still animates
    }
    if (soundManager_) soundManager_->play(id);
}

}  // namespace lumi
