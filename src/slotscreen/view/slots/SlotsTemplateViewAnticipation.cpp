// The slot screen's phase rules and anticipation effects: tension sounds and previews while the
// reels hold a reel back, and the frames, foregrounds and particles of a reel that can still
// complete a bonus or free-spin trigger.

#include <algorithm>

#include "controls/layout/extensions/ParticleEmitterSprite.h"
#include "platform/display/DisplayObject.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/AnimationUtil.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/util/DrumReel.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

constexpr double FADE_IN_SECONDS = 0.1;
constexpr double FADE_OUT_SECONDS = 0.5;
// The music dips to silence and comes back over this time.
constexpr double DUCK_SECONDS = 1;

// The entry of a reel in a table row, none outside it.
std::shared_ptr<DisplayObject> entry(const SlotsAnticipationTables::Table& table, int32_t set, int32_t reel) {
    // Only the reel is range-checked. The set indexes the table directly, so it must name an
    // existing row; callers here pass the result of anticipationSet().
    const auto& row = table[static_cast<std::size_t>(set)];
    if (reel < 0 || static_cast<std::size_t>(reel) >= row.size()) return nullptr;
    return row[static_cast<std::size_t>(reel)];
}

void startLoop(const std::shared_ptr<DisplayObject>& target, std::string_view animation) {
    AnimationUtil::animate(target, animation, {}, true, false, std::nullopt, true);
}

}  // namespace

// --- Phase rules ---

SlotsTemplateView::PhaseWait SlotsTemplateView::runPhaseRules(std::string_view phase) {
    // A null result means there is nothing to wait for: either there is no script engine or
    // runRules reported nothing running. Otherwise the caller gets the engine's finishedSignal,
    // which the engine owns, so the pointer must not outlive it.
    if (!scriptEngine_) return nullptr;
    static const SEPaylines noPaylines;
    // Without a reel engine the rules run with an empty reel set name, and without a spec they run
    // with an empty payline list.
    const std::string reelSet = reelEngine_ ? reelEngine_->reelSetName() : std::string();
    const bool running = scriptEngine_->runRules(*this, phase, reelSet, window_, spec_ ? spec_->paylines() : noPaylines);
    return running ? &scriptEngine_->finishedSignal : nullptr;
}

// Works like runPhaseRules with the phase fixed to the reel nudge, and also hands the rules a
// pointer to the caller's nudges. The null result has the same meaning.
SlotsTemplateView::PhaseWait SlotsTemplateView::onNudge(const std::vector<int32_t>& nudges) {
    if (!scriptEngine_) return nullptr;
    static const SEPaylines noPaylines;
    const std::string reelSet = reelEngine_ ? reelEngine_->reelSetName() : std::string();
    const bool running = scriptEngine_->runRules(*this, ScriptEngine::PHASE_REEL_NUDGE, reelSet, window_,
                                                 spec_ ? spec_->paylines() : noPaylines, &nudges);
    return running ? &scriptEngine_->finishedSignal : nullptr;
}

// --- Previews and sounds while a reel is held back ---

int32_t SlotsTemplateView::anticipationSet() const {
    // Folds every active set other than free spins into the normal one, so the result can index
    // the two-way anticipation tables.
    return activeReelSetIndex_ == FREE_SPINS_REEL_SET ? FREE_SPINS_REEL_SET : NORMAL_REEL_SET;
}

void SlotsTemplateView::onAnticipation(bool show, int32_t index, bool won, bool reset) {
    const auto& sounds = localSoundManager();
    // Runs for both the start and the end of an anticipation, but never during free spins.
    if (sounds && !inFreeSpins_) sounds->duckMusic(DUCK_SECONDS, 0);
    if (show) {
        if (sounds) sounds->play("anticipationSlowMotion");
        showAnticipationPreview(index);
        return;
    }
    const char* ending = won ? "anticipationPositive" : "anticipationNegative";
    // A reset ends the anticipation without a verdict sound. The isSoundPlaying check keeps a
    // second reel ending at the same time from starting the same sound again.
    if (sounds && !reset && !sounds->isSoundPlaying(ending)) sounds->play(ending);
    hideAnticipationPreview(index);
    if (sounds) sounds->stopSoundBySoundId("anticipationSlowMotion");
}

void SlotsTemplateView::showAnticipationPreview(int32_t index) {
    const int32_t set = anticipationSet();
    const auto type = getContextValue("anticipationType").asString();
    // A missing type counts as not bonus, so the ordinary preview is used.
    const bool bonus = type && *type == "bonus";
    auto preview = entry(bonus ? anticipation_.bonusPreviews : anticipation_.previews, set, index);
    if (!preview) return;
    preview->setVisible(true);
    // Starts from transparent so that the fade to 1 is a real fade-in. The visible flag has to be
    // set as well, because fadeOutAndStop skips targets that are not visible.
    preview->setAlpha(0);
    if (reelEngine_) {
        preview->setX(reelEngine_->getReelX(set, index));
        preview->setY(reelEngine_->getReelY(set, index));
    }
    fadeTo(preview, FADE_IN_SECONDS, 1);
    startLoop(preview, "Preview_Anim");
}

void SlotsTemplateView::hideAnticipationPreview(int32_t index) {
    const int32_t set = anticipationSet();
    // Both kinds are hidden without consulting anticipationType, which may have changed since the
    // preview was shown.
    fadeOutAndStop(entry(anticipation_.bonusPreviews, set, index));
    fadeOutAndStop(entry(anticipation_.previews, set, index));
}

void SlotsTemplateView::fadeOutAndStop(const std::shared_ptr<DisplayObject>& target) {
    if (!target || !target->visible()) return;
    // The lambda holds its own shared pointer, so the target stays alive until the fade ends.
    // Hiding and stopping wait for that moment; doing either earlier would cut the fade short.
    fadeTo(target, FADE_OUT_SECONDS, 0, [target] {
        target->setVisible(false);
        AnimationUtil::stop(target);
    });
}

// --- Reels that can still complete a trigger ---

void SlotsTemplateView::showAnticipationReel(int32_t index) {
    // A missing reel engine is reported in the same way as an index outside 0 to numReels() - 1.
    if (!reelEngine_ || index < 0 || index >= reelEngine_->numReels()) {
        reportBadIndex("anticipation reel " + std::to_string(index));
        return;
    }
    const int32_t set = anticipationSet();
    const auto type = getContextValue("anticipationType").asString();
    const bool bonus = type && *type == "bonus";
    auto frame = entry(bonus ? anticipation_.bonusEffects : anticipation_.backgrounds, set, index);
    auto foreground = entry(anticipation_.foregrounds, set, index);
    if (frame) {
        frame->setVisible(true);
        frame->setAlpha(0);
        auto drum = std::dynamic_pointer_cast<DrumReel>(reelEngine_);
        // Only a DrumReel can name the row of the symbol to frame. For other engines, or when no
        // row is found, the frame keeps the position it already has.
        const int32_t row = drum ? drum->getAnticipationSymbolRow(bonus ? "bonus" : "freeSpin", index)
                                 : DrumReel::NO_ANTICIPATION_ROW;
        if (row != DrumReel::NO_ANTICIPATION_ROW && windowControl_) {
            const double w = reelEngine_->symbolWidth();
            const double h = reelEngine_->symbolHeight();
            const double pitchX = w + reelEngine_->hGap;
            const double pitchY = h + reelEngine_->vGap;
            const double offset = reelEngine_->getWindowOffset(index);
            // Places the frame on the centre of the symbol's cell. With w 100, hGap 10, index 2
            // and a window x of 50, this gives 50 + 220 + 50 = 320. Vertically, the reel's window
            // offset is counted in rows and subtracted, so an offset of 0.5 lifts the frame by
            // half a pitch.
            frame->setX(windowControl_->x() + index * pitchX + w / 2);
            frame->setY(windowControl_->y() + row * pitchY - offset * pitchY + h / 2);
            // The mask still starts at the top of the reel.
            if (auto mask = frame->mask()) {
                // The mask is placed relative to the frame, so it has to move against it. For h
                // 100 and row 2 its y is -200 - 50 = -250.
                mask->setX(-w / 2);
                mask->setY(-h * row - h / 2);
            }
        }
        fadeTo(frame, FADE_IN_SECONDS, 1);
        startLoop(frame, "animation");
    }
    if (foreground) {
        foreground->setVisible(true);
        foreground->setAlpha(0);
        fadeTo(foreground, FADE_IN_SECONDS, 1);
        startLoop(foreground, "animation");
    }
    auto particles = entry(bonus ? anticipation_.bonusParticles : anticipation_.particles, set, index);
    if (particles) {
        particles->setVisible(true);
        // Entries that are not emitters are simply made visible.
        if (auto emitter = std::dynamic_pointer_cast<ParticleEmitterSprite>(particles)) emitter->start();
    }
}

void SlotsTemplateView::hideAnticipationReel(int32_t index) {
    const int32_t set = anticipationSet();
    // Clears the bonus and free-spin effects alike, so callers that want to keep one kind must
    // check before calling.
    fadeOutAndStop(entry(anticipation_.bonusEffects, set, index));
    fadeOutAndStop(entry(anticipation_.backgrounds, set, index));
    fadeOutAndStop(entry(anticipation_.foregrounds, set, index));
    for (const auto* table : {&anticipation_.particles, &anticipation_.bonusParticles}) {
        auto particles = entry(*table, set, index);
        if (!particles) continue;
        if (auto emitter = std::dynamic_pointer_cast<ParticleEmitterSprite>(particles); emitter && emitter->isPlaying())
            emitter->stop();
        // Particles vanish at once, unlike the frames and foregrounds, which fade out.
        particles->setVisible(false);
    }
}

void SlotsTemplateView::hideAnticipationReels() {
    // With no reel engine nothing is hidden, but both lists are still cleared.
    const int32_t reels = reelEngine_ ? reelEngine_->numReels() : 0;
    for (int32_t i = 0; i < reels; ++i) hideAnticipationReel(i);
    bonusReelsOn_.clear();
    freeSpinReelsOn_.clear();
}

void SlotsTemplateView::hideAnticipationPreviews() {
    const int32_t reels = reelEngine_ ? reelEngine_->numReels() : 0;
    for (int32_t i = 0; i < reels; ++i) hideAnticipationPreview(i);
}

void SlotsTemplateView::hideAnticipationReelsBonus() {
    // With bonus reels 3 and 4 and free-spin reel 4, only reel 3 is hidden here. Once the bonus
    // list is empty, hideAnticipationReelsFS finds reel 4 unshared and hides it.
    for (int32_t reel : bonusReelsOn_) {
        // A reel that also shows the free-spin kind keeps its effects.
        if (std::find(freeSpinReelsOn_.begin(), freeSpinReelsOn_.end(), reel) == freeSpinReelsOn_.end())
            hideAnticipationReel(reel);
    }
    bonusReelsOn_.clear();
}

void SlotsTemplateView::hideAnticipationReelsFS() {
    for (int32_t reel : freeSpinReelsOn_) {
        // The mirror of the bonus case: reels still in the bonus list are left showing.
        if (std::find(bonusReelsOn_.begin(), bonusReelsOn_.end(), reel) == bonusReelsOn_.end())
            hideAnticipationReel(reel);
    }
    freeSpinReelsOn_.clear();
}

}  // namespace lumi
