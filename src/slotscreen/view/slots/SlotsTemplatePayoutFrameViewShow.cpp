// The payout frame's show, coin spray and hide.

#include <array>
#include <string_view>

#include "core/controller/Counter.h"
#include "core/controller/IStatsController.h"
#include "core/record/Coercion.h"
#include "core/schedule/MiniProcessManager.h"
#include "core/signals/BaseSignal.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/IOdometer.h"
#include "screen/util/IParticleEmitter.h"
#include "screen/util/ISkeletalAnimationElement.h"
#include "server/service/ISlotsService.h"
#include "slotscreen/view/slots/ISlotsTemplateControls.h"
#include "slotscreen/view/slots/SlotsTemplatePayoutFrameView.h"

namespace lumi {
namespace {

// Win types may share a background, as "freeSpins" and "bjWin" do, but each row has its own label,
// so the statistics still tell the wins apart.
struct WinTypeRow {
    std::string_view winType;
    const char* background;
    const char* label;
};

constexpr std::array<WinTypeRow, 4> kWinTypes{{
    {"singleSpin", "bigWinBackground", "big_win_displayed"},
    {"bonus", "bigWinBonusBackground", "big_win_displayed_bonus_game"},
    {"freeSpins", "bigWinFreeSpinBackground", "big_win_displayed_free_spins_total"},
    {"bjWin", "bigWinFreeSpinBackground", "big_win_displayed_blackjack_win"},
}};

constexpr std::array<const char*, 3> kCoinSounds{"coinSpraySmall", "coinSprayMedium", "coinSprayLarge"};

// Compares the text itself and gives null for a win type outside the table. The pointer stays
// valid because the table is a constant that lives as long as the program.
const WinTypeRow* winTypeRow(std::string_view winType) {
    for (const auto& row : kWinTypes)
        if (row.winType == winType) return &row;
    return nullptr;
}

}  // namespace

void SlotsTemplatePayoutFrameView::showPayoutFrame() {
    // One positive amount is enough: a win of 0 with a progressive win of 500 still shows. Leaving
    // here means that no keep-alive hold, spray or timer has been started that a hide would have
    // to undo.
    if (!(winAmount_ > 0) && !(progressiveWinAmount_ > 0)) {
        // Nothing to celebrate: the queue moves on, and no finished signal follows.
        if (auto done = takePopupCompleteCallback()) done();
        return;
    }
    setControlVisible("popup", true);
    if (touchArea_) {
        touchArea_->setVisible(true);
        // Above every other child of the stage, so that it takes every touch.
        if (auto s = touchArea_->stage()) s->addChild(touchArea_);
    }
    // One hold per show, given back exactly once.
    if (!keepAliveHeld_ && slotsService_) {
        slotsService_->startAutoKeepAlive();
        keepAliveHeld_ = true;
    }
    writeBackground();
    startCoinSpray();
    showKind();
    // Dispatched last, so listeners find the background name written and the sounds and animations
    // already started.
    frameShown_->dispatch();
}

void SlotsTemplatePayoutFrameView::writeBackground() {
    const WinTypeRow* row = winTypeRow(winType_);
    // An unknown win type leaves the background name of the previous show in the context and sends
    // no event.
    if (!row) return;
    setContextValue("payoutFrameBGName", Value(row->background));
    // Only big wins are counted. The value sent is winAmount_ as an unsigned whole number, even
    // when the frame shows a progressive win.
    if (bigWin_ && stats_) {
        stats_->event(Counter("Viral", "Feed", std::string(row->label), std::to_string(specId_)),
                      static_cast<double>(Coercion::toUint32(winAmount_)));
    }
}

void SlotsTemplatePayoutFrameView::startCoinSpray() {
    // Sounds of an earlier show can still be listed, because stopCoinSpraySound ends only the
    // timer. Stopping and clearing them lets the rotation begin again at the small spray.
    for (const auto& [name, id] : coinSounds_)
        if (localSoundManager()) localSoundManager()->stop(id);
    coinSounds_.clear();
    playSound(kCoinSounds[0]);
    // Must directly follow playSound, which leaves the new sound's id in lastSoundId_. The sound
    // is listed even when that id is empty, so the rotation goes on without a sound manager.
    coinSounds_.emplace_back(kCoinSounds[0], lastSoundId_);
    emitterDone_.disconnect();
    if (auto emitter = std::dynamic_pointer_cast<IParticleEmitter>(emitter_)) {
        // The listener holds the frame weakly, since the frame holds the emitter and a strong
        // capture would keep both alive in a circle.
        std::weak_ptr<SlotsTemplatePayoutFrameView> weak = self();
        // Connected before the emitter starts, so that a completion during the start is not
        // missed. The handler disconnects itself and thus serves one run.
        emitterDone_ = emitter_->addEventListener("complete", [weak](Event&) {
            if (auto frame = weak.lock()) {
                frame->stopCoinSpraySound();
                frame->emitterDone_.disconnect();
            }
        });
        emitter->start(0);
    }
    if (scheduler_) {
        // Removes the timer of an earlier show first; two of them would change the sounds twice
        // per period.
        scheduler_->removeByName(REFRESH_COIN_SPRAY);
        std::weak_ptr<SlotsTemplatePayoutFrameView> weak = self();
        scheduler_->timedCallNamed(
            [weak] {
                if (auto frame = weak.lock()) frame->refreshCoinSpray();
            },
            COIN_SOUND_PERIOD, REFRESH_COIN_SPRAY);
    }
}

// Moves the spray on by one sound per tick, with at most two listed. From small alone the list
// becomes small and medium, then medium and large, then large and small, then small and medium
// again.
void SlotsTemplatePayoutFrameView::refreshCoinSpray() {
    const char* next = nullptr;
    for (const char* sound : kCoinSounds) {
        bool playing = false;
        // "Playing" means listed in coinSounds_; the sound manager is not asked, so a sound that
        // has ended by itself still counts.
        for (const auto& entry : coinSounds_) playing = playing || entry.first == sound;
        if (!playing) {
            next = sound;
            break;
        }
    }
    if (!next) return;
    if (coinSounds_.size() >= 2) {
        // New sounds are appended, so the front entry is the oldest. It makes room before the next
        // one is added.
        if (localSoundManager()) localSoundManager()->stop(coinSounds_.front().second);
        coinSounds_.erase(coinSounds_.begin());
    }
    playSound(next);
    coinSounds_.emplace_back(next, lastSoundId_);
}

std::vector<std::string> SlotsTemplatePayoutFrameView::coinSpraySounds() const {
    std::vector<std::string> names;
    for (const auto& entry : coinSounds_) names.push_back(entry.first);
    return names;
}

// Ends the timer only: sounds already started play out, and their entries stay until the next
// startCoinSpray clears them.
void SlotsTemplatePayoutFrameView::stopCoinSpraySound() {
    if (scheduler_) scheduler_->removeByName(REFRESH_COIN_SPRAY);
}

void SlotsTemplatePayoutFrameView::stopCoinSpray() {
    if (auto emitter = std::dynamic_pointer_cast<IParticleEmitter>(emitter_)) emitter->stop(false);
    stopCoinSpraySound();
}

void SlotsTemplatePayoutFrameView::playSound(const char* sound) {
    // Cleared first, so that a sound that fails to play does not leave the id of the one before
    // it, which the spray would then list as its own.
    lastSoundId_.clear();
    sounds_.push_back(sound);
    if (!localSoundManager()) return;
    if (auto id = localSoundManager()->play(sound)) lastSoundId_ = *id;
}

void SlotsTemplatePayoutFrameView::showKind() {
    auto amount = getOdometer("WinAmount");
    // The order of the branches sets the precedence: a mystery jackpot hides a progressive win,
    // and a progressive win hides a plain big win.
    if (mysteryJackpotWin_) {
        if (auto target = getControl("MysteryJackpotChestTarget")) {
            // The chest's place goes into the context before the animation starts, so that the
            // animation can read it there.
            setContextValue("MysteryJackpotChestTargetX", Value(target->x()));
            setContextValue("MysteryJackpotChestTargetY", Value(target->y()));
        }
        if (amount) amount->setValue(winAmount_);
        playAnimation("ShowMysteryJackpot");
        playSound("ProgressivePop");
    } else if (progressiveWinAmount_ > 0) {
        if (amount) amount->setValue(progressiveWinAmount_);
        if (auto jackpot = std::dynamic_pointer_cast<ISkeletalAnimationElement>(getControl("Jackpot"))) {
            // The skin follows the tier, so tier 2 wears "Tier2". Without a "Jackpot" skeleton the
            // animation is skipped, but the amount and the sound remain.
            jackpot->setSkin("Tier" + std::to_string(progressiveTier_));
            jackpot->reset();
            playAnimation("ShowProgressiveJackpot");
        }
        playSound("ProgressivePop");
    } else {
        playSound("BigWin");
        auto control = getControl("BigWins");
        if (auto bigWins = std::dynamic_pointer_cast<ISkeletalAnimationElement>(control)) {
            bigWins->setSkin(bigWinSkin_);
            bigWins->reset();
            // control and bigWins are the same object; the scale is set through its display side.
            control->setScale(1);
            playAnimation("ShowBigWin");
        }
    }
}

void SlotsTemplatePayoutFrameView::hideBigWinPayoutFrame() { hidePayoutFrame(); }

void SlotsTemplatePayoutFrameView::hidePayoutFrame() {
    setControlVisible("popup", false);
    if (touchArea_) touchArea_->setVisible(false);
    if (mysteryJackpotWin_) {
        mysteryJackpotWin_ = false;
        playAnimation("HideMysteryJackpot");
    }
    if (progressiveWinAmount_ > 0) {
        // Only the tier is reset here; progressiveWinAmount_ keeps its value until something else
        // writes it.
        progressiveTier_ = -1;
        playAnimation("HideProgressiveJackpot");
    }
    // While the bar still counts, the spray goes on until the count (or the emitter) ends.
    auto* bar = dynamic_cast<ISlotsTemplateControls*>(controls().get());
    // A missing bar, or one that is not an ISlotsTemplateControls, is treated as done counting, so
    // the spray stops at once.
    if (!bar || !bar->isBangingUp()) stopCoinSpray();
    if (scheduler_) {
        // The delayed call holds the signal weakly and not the frame, so it neither prolongs the
        // frame's life nor touches it once it is gone. Without a scheduler no finished signal is
        // sent.
        std::weak_ptr<BaseSignal> finished = finished_;
        scheduler_->delayCall(
            [finished] {
                if (auto signal = finished.lock()) signal->dispatch();
            },
            FINISHED_DELAY);
    }
    releaseKeepAlive();
}

}  // namespace lumi
