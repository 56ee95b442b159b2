#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/value/Value.h"
#include "screen/view/BaseLayoutView.h"

namespace lumi {
namespace ui {
class Control;
}

class BaseSignal;
class CTRLimiterModel;
class IGameSpecs;
class ISlotsService;
class IStatsController;
class MiniProcessManager;
class ProcessManager;
class Quad;
class SlotMachineSpec;

// The full-screen celebration of a big win, built from the bundle "Payout" and its layout
// "Payout_layout": a big-win, progressive-jackpot or mystery-jackpot animation with a coin
// spray and rising coin sounds, over a transparent touch catcher that takes every touch of the
// stage while the frame shows. Callers queue initPayoutFrameAndPlay as the pop-up "ShowBigWin";
// the mediator handles the dismissal and the hand-back. The machine's mystery-jackpot chest
// lives here too.
//
// The coin-sound escalation, the chest animations and the finished signal run on the frame's
// scheduler "PayoutFrame"; "PayoutFrame_Particles" lives with it. Both are made when the frame
// reaches the stage and killed at its removal.
class SlotsTemplatePayoutFrameView : public BaseLayoutView {
public:
    static constexpr const char* SCREEN_NAME = "Payout";
    static constexpr const char* LAYOUT_NAME = "Payout_layout";
    static constexpr const char* SCHEDULER = "PayoutFrame";
    static constexpr const char* PARTICLES_SCHEDULER = "PayoutFrame_Particles";
    static constexpr const char* DEFAULT_THEME = "TemplatePayoutFrame";
    static constexpr const char* REFRESH_COIN_SPRAY = "refreshCoinSpray";
    static constexpr double COIN_SOUND_PERIOD = 3.5;
    static constexpr double FINISHED_DELAY = 0.001;

    using Completion = std::function<void()>;

    // The last chest operation the screen asked for.
    enum class MysteryJackpot { Undecided, ChestShown, ChestHidden, Disabled };

    SlotsTemplatePayoutFrameView(int32_t specId, std::weak_ptr<BaseLayoutView> controls);
    ~SlotsTemplatePayoutFrameView() override;

    void inject(Injector& in) override;
    // The machine's spec fills the context and gives the theme; without one the theme is
    // "TemplatePayoutFrame".
    void postConstruct() override;

    int32_t specId() const { return specId_; }
    std::shared_ptr<BaseLayoutView> controls() const { return controls_.lock(); }
    const std::string& theme() const { return theme_; }

    // --- The skin of the next big win ---
    void setBigWinTypeBig() { bigWinSkin_ = "Big"; }
    void setBigWinTypeHuge() { bigWinSkin_ = "Huge"; }
    void setBigWinTypeSuper() { bigWinSkin_ = "Super"; }
    void setBigWinTypeBonus() { bigWinSkin_ = "Bonus"; }
    const std::string& bigWinSkin() const { return bigWinSkin_; }

    // The request, queued as the pop-up "ShowBigWin" (the queue's done callback is onComplete).
    // Shows at once when the layout is complete, else when it completes. A request with
    // neither amount above 0 shows nothing and completes at once (or at the layout).
    void initPayoutFrameAndPlay(double winAmount, bool bigWin = false, bool mysteryJackpot = false,
                                double progressiveWinAmount = 0, int32_t progressiveTier = 1, bool autoSpin = false,
                                std::string winType = "singleSpin", Value ogRewardClaimData = {},
                                Completion onComplete = {});

    // From the mediator when the layout is complete.
    void setLayoutComplete();
    // Hides the frame and finishes it: the finished signal follows a scheduler step later.
    void hideBigWinPayoutFrame();
    // Gives up the keep-alive hold of the frame now showing; nothing when none is held.
    void releaseKeepAlive();
    bool holdsKeepAlive() const { return keepAliveHeld_; }
    // The completion of the current request, forgotten here.
    Completion takePopupCompleteCallback() { return std::exchange(onComplete_, nullptr); }

    // --- Coin spray ---
    // The bar's win count reached its target.
    void onBangupComplete() { stopCoinSpray(); }
    void stopCoinSpraySound();
    void stopCoinSpray();
    // The coin sounds playing now, oldest first.
    std::vector<std::string> coinSpraySounds() const;
    // Every sound the frame started, in order (for diagnostics).
    const std::vector<std::string>& playedSounds() const { return sounds_; }

    // --- The mystery jackpot's chest ---
    // The help page of the mystery jackpot; a value that is no number keeps the page it had.
    int32_t mysteryJackpotHelpPage() const { return mysteryJackpotHelpPage_; }
    void setMysteryJackpotHelpPage(const Value& page);
    void showMysteryJackpotChest();
    // Free spins hide the chest until they end; a machine without a mystery jackpot has none.
    void hideMysteryJackpotChest(bool hasMysteryJackpot = true);
    void disableMysteryJackpot();
    MysteryJackpot mysteryJackpot() const { return mysteryJackpot_; }
    // "ShowPaytableSignal" at the help page.
    void showMysteryJackpotHelp();

    // --- Read by the mediator ---
    const std::shared_ptr<Quad>& touchArea() const { return touchArea_; }
    BaseSignal& frameShown() { return *frameShown_; }
    bool autoSpin() const { return autoSpin_; }
    double winAmount() const { return winAmount_; }
    bool mysteryJackpotWin() const { return mysteryJackpotWin_; }
    int32_t progressiveTier() const { return progressiveTier_; }
    double progressiveWinAmount() const { return progressiveWinAmount_; }
    const std::string& winType() const { return winType_; }
    const Value& ogRewardClaimData() const { return ogRewardClaimData_; }
    const std::shared_ptr<MiniProcessManager>& payoutScheduler() const { return scheduler_; }

    // The mystery-jackpot button opens the paytable, so it follows the bar's help button.
    bool hasMysteryJackpotButton() const { return hasMysteryJackpotButton_; }
    void setHasMysteryJackpotButton(bool has) { hasMysteryJackpotButton_ = has; }
    bool mysteryJackpotButtonEnabled() const { return mysteryJackpotButtonEnabled_; }
    void setMysteryJackpotButtonEnabled(bool enabled);

protected:
    void addedToStage() override;
    void layoutComplete() override;
    void removeFromStage() override;


private:
    void showPayoutFrame();
    void hidePayoutFrame();
    void applyOpenGraph();
    void writeBackground();
    void startCoinSpray();
    void refreshCoinSpray();
    void showKind();
    void playSound(const char* sound);
    void playOnScheduler(const char* animation);
    void setControlVisible(const char* name, bool visible);
    std::shared_ptr<SlotsTemplatePayoutFrameView> self();

    int32_t specId_;
    std::weak_ptr<BaseLayoutView> controls_;
    std::shared_ptr<SlotMachineSpec> spec_;
    std::string theme_;

    // Injected.
    std::shared_ptr<IGameSpecs> specs_;
    std::shared_ptr<ProcessManager> mainScheduler_;
    std::shared_ptr<ISlotsService> slotsService_;
    std::shared_ptr<IStatsController> stats_;
    std::shared_ptr<CTRLimiterModel> limiter_;
    std::shared_ptr<BaseSignal> finished_;
    std::shared_ptr<BaseSignal> showPaytable_;

    // The current request.
    double winAmount_ = 0;
    bool bigWin_ = false;
    bool mysteryJackpotWin_ = false;
    double progressiveWinAmount_ = 0;
    int32_t progressiveTier_ = 1;
    bool autoSpin_ = false;
    std::string winType_ = "singleSpin";
    Value ogRewardClaimData_;
    Completion onComplete_;

    std::string bigWinSkin_ = "Big";
    bool layoutComplete_ = false;
    bool launchPending_ = false;
    bool keepAliveHeld_ = false;
    // Name and sound id, oldest first; at most two.
    std::vector<std::pair<std::string, std::string>> coinSounds_;
    std::string lastSoundId_;
    std::vector<std::string> sounds_;
    int32_t mysteryJackpotHelpPage_ = 0;
    MysteryJackpot mysteryJackpot_ = MysteryJackpot::Undecided;
    bool hasMysteryJackpotButton_ = false;
    bool mysteryJackpotButtonEnabled_ = false;
    std::shared_ptr<ui::Control> mysteryJackpotButton_;

    std::shared_ptr<Quad> touchArea_;
    std::shared_ptr<DisplayObject> emitter_;
    Connection emitterDone_;
    std::shared_ptr<BaseSignal> frameShown_;
    std::shared_ptr<MiniProcessManager> scheduler_;
    std::shared_ptr<MiniProcessManager> particleScheduler_;
};

}  // namespace lumi
