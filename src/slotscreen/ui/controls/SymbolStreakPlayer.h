#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/record/Record.h"
#include "platform/event/Connection.h"
#include "server/dataModel/IDataModel.h"
#include "slotscreen/ui/controls/SymbolStreakData.h"
#include "slotscreen/view/slots/ISymbolStreakPlayer.h"

namespace lumi {

class BaseSignal;
class BetableSlotsBetResponseSignal;
class IGameSpecs;
class MiniSoundManager;
class ReelEngine;
class SlotsBetResponse;
class SoundManager;

// A theme's rising landing sounds. At every spin answer it works out from the answer's window
// which reels will land a symbol of one of its streaks (a scatter while the scatters can still
// reach their minimum, a symbol or its wild on a payline unbroken from the first reel, or a
// reel filled by a stacked symbol); as each of those reels stops it plays the streak's landing
// sound and the symbol's "Land_Anim". Earlier streaks claim a reel before later ones.
//
// The slot screen sets the sound manager's id, the spec id and the reel engine, then injects
// it, which starts it; removeFromStage stops it.
class SymbolStreakPlayer : public Record, public IDataModel, public ISymbolStreakPlayer {
    LUMI_RECORD(SymbolStreakPlayer)

    static constexpr int32_t INDEXED_BY_REEL = 0;
    static constexpr int32_t INDEXED_BY_COUNT = 1;
    static constexpr int32_t SOUND_COLLECTION = 2;
    static constexpr std::string_view SCATTER_MATCH = "scatter";
    static constexpr std::string_view LINE_MATCH = "line";
    static constexpr std::string_view STACK_MATCH = "stack";
    static constexpr std::string_view LAND_ANIMATION = "Land_Anim";

    SymbolStreakPlayer();
    ~SymbolStreakPlayer() override;

    // In checking order.
    std::vector<std::shared_ptr<SymbolStreakData>> symbolsToCheck;

    // A non-empty name is kept and takes the per-screen sound manager of that id.
    void setSoundManagerName(std::string name) override;
    const std::string& soundManagerName() const { return soundManagerName_; }
    // 0 is ignored.
    void setSpecId(int32_t specId) override;
    int32_t specId() const { return specId_; }
    void setReelEngine(std::weak_ptr<ReelEngine> reelEngine) override { reelEngine_ = std::move(reelEngine); }

    void inject(Injector& in) override;
    // Listens to the spin answers and the reel stops, reads the spec, resets.
    void postConstruct() override;
    void removeFromStage() override;

    // What the listeners do.
    void onBetResponse(const SlotsBetResponse& response);
    void onReelStopped(int32_t reel);

    // Per reel, the streak that claimed it for the current answer, or none.
    const std::vector<std::shared_ptr<SymbolStreakData>>& found() const { return found_; }
    const std::shared_ptr<MiniSoundManager>& soundManager() const { return soundManager_; }

private:
    using Window = std::vector<std::vector<std::string>>;

    void reset();
    void readSpec();
    // The place of the reel in the streak's list for the current spin type; -1 when the reel
    // is claimed already or not listed.
    int32_t validReel(const SymbolStreakData& streak, int32_t reel) const;
    const std::string* cell(int32_t row, int32_t reel) const;
    void checkScatter(const std::shared_ptr<SymbolStreakData>& streak);
    void checkLine(const std::shared_ptr<SymbolStreakData>& streak);
    void checkStack(const std::shared_ptr<SymbolStreakData>& streak);
    void claim(const std::shared_ptr<SymbolStreakData>& streak, int32_t reel);
    void playLandingSound(SymbolStreakData& streak, int32_t reel);

    std::string soundManagerName_;
    int32_t specId_ = 0;
    std::weak_ptr<ReelEngine> reelEngine_;

    std::shared_ptr<SoundManager> sounds_;
    std::shared_ptr<BetableSlotsBetResponseSignal> betResponse_;
    std::shared_ptr<BaseSignal> reelStopped_;
    std::shared_ptr<IGameSpecs> specs_;
    Connection betResponseConnection_;
    Connection reelStoppedConnection_;

    std::shared_ptr<MiniSoundManager> soundManager_;
    std::vector<std::vector<int32_t>> paylines_;
    int32_t paylineCount_ = 0;
    int32_t numReels_ = 0;
    std::string spinType_;
    Window window_;
    std::vector<std::shared_ptr<SymbolStreakData>> found_;
};

}  // namespace lumi
