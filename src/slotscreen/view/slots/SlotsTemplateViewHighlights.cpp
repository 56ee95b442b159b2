// The slot screen's win highlighting: the order of the outcomes, the all-wins overview, one
// step per winning outcome (boxes, payline markers, symbol animations, one sound), and the
// ending of a highlight.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "core/error/ErrorReporting.h"
#include "core/schedule/MiniProcessManager.h"
#include "platform/display/IColorable.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Quad.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/sounds/MiniSoundManager.h"
#include "screen/util/AnimationManager.h"
#include "screen/util/AnimationUtil.h"
#include "server/model/VTGSlotsPlayerModel.h"
#include "slots/dataModel/slots/SlotsOutcome.h"
#include "slots/dataModel/slots/SlotsWin.h"
#include "slots/dataModel/slots/SlotsWinData.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/ReelEngine.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Builds and plays the highlight of a spin's wins as one timeline, held by the window scheduler
// under a single name. Both highlight starters go through beginHighlight(), which drops the
// running sequence, then box all wins at once and add one step per chosen outcome. A step draws
// nothing when it is built: its first call runs onPaylineAnimationStart(), which wipes the
// previous step and then draws boxes, starts markers, animates symbols and picks a sound. Steps
// rely on the index that sortOutcomes() gives each outcome, so sorting comes before any step is
// made. killHighlightLines() finishes the sequence early and puts the bar and the line context
// back.
constexpr const char* kScoreFlash = "scoreFlash";
constexpr const char* kMultipliedWinSound = "FSlineWinAmount";
constexpr const char* kMarkerGroup = "Payline";
constexpr const char* kMarkerAnimation = "Payout";
// A step counter restarts beyond this, so that endless repeats never overflow it.
constexpr int32_t kCounterCap = 1000;

// The whole part of a multiplier as the bar keeps it; a value that is no number counts as 1.
int32_t wholePart(double multiplier) {
    // A NaN would pass through the clamp unchanged, and casting it to an integer is undefined, so
    // it is caught first.
    if (std::isnan(multiplier)) return 1;
    // Truncating before clamping drops the fraction towards zero, and the clamp keeps the cast in
    // range: 2.9 becomes 2, and 1e12 becomes 2147483647.
    const double clamped = std::clamp(std::trunc(multiplier), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(clamped);
}

// Guards every use of the first cell: an outcome that passes has win data and at least one cell.
bool hasCells(const SlotsOutcome& outcome) { return outcome.win && !outcome.win->payline.empty(); }

// One id field may name several sounds separated by bars: "a|b" gives "a" and "b". Text without a
// bar comes back as a single part, and an empty text gives one empty part, so the result is never
// empty.
std::vector<std::string> splitSounds(const std::string& ids) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const auto bar = ids.find('|', start);
        parts.push_back(ids.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

// --- Order ---

int SlotsTemplateView::outcomeSort(const SlotsOutcome& a, const SlotsOutcome& b) {
    // A negative result puts a first. Bonus results lead, then free spins, then the higher payout,
    // so a bonus outcome that pays 0 still comes before a line that pays 500.
    const bool aBonus = a.bonusResult != nullptr;
    const bool bBonus = b.bonusResult != nullptr;
    if (aBonus != bBonus) return aBonus ? -1 : 1;
    const bool aFree = a.freeSpins > 0;
    const bool bFree = b.freeSpins > 0;
    if (aFree != bFree) return aFree ? -1 : 1;
    // Of two free-spin awards the larger award leads, whatever they pay.
    if (aFree) return a.freeSpins == b.freeSpins ? 0 : (a.freeSpins > b.freeSpins ? -1 : 1);
    // Equal outcomes must compare as 0, so that the stable sort keeps them in the order they
    // arrived.
    if (a.payout == b.payout) return 0;
    return a.payout > b.payout ? -1 : 1;
}

// Numbers the outcomes by their place in the given list, then sorts a copy of the pointers.
// Payouts of 20, 50 and 20 get the indexes 0, 1 and 2 and play in the order 1, 0, 2. The index
// selects the colour and the start counter, so both stay with the outcome wherever the sort puts
// it. Null entries are left out but still use up a number. The list must not be sortedOutcomes_
// itself, which is emptied before the list is read again.
void SlotsTemplateView::sortOutcomes(const Outcomes& outcomes) {
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        if (outcomes[i]) outcomes[i]->index = static_cast<int32_t>(i);
    initHighlightCounts(outcomes.size());
    sortedOutcomes_.clear();
    for (const auto& outcome : outcomes)
        if (outcome) sortedOutcomes_.push_back(outcome);
    std::stable_sort(sortedOutcomes_.begin(), sortedOutcomes_.end(),
                     [](const auto& a, const auto& b) { return outcomeSort(*a, *b) < 0; });
}

// The counters only grow here; those already present keep their values.
void SlotsTemplateView::initHighlightCounts(std::size_t outcomes) {
    if (lineHighlightCounts_.size() < outcomes) lineHighlightCounts_.resize(outcomes, 0);
}

bool SlotsTemplateView::shouldHighlightOutcome(const SlotsOutcome& outcome) {
    return outcome.outcome == "win" && outcome.payout > 0 && hasCells(outcome);
}

// Compares the lists of winning cells, not the symbols on them. When all wins cover the same cells
// in the same order, an overview would show just what each step shows, and the callers leave it
// out. Outcomes that are not a SlotsWin are passed over, so an empty list or a single win gives
// true, while a win without data gives false.
bool SlotsTemplateView::allOutcomesAreSameSymbols(const Outcomes& outcomes) {
    const Cells* first = nullptr;
    for (const auto& outcome : outcomes) {
        if (!dynamic_cast<const SlotsWin*>(outcome.get())) continue;
        if (!outcome->win) return false;
        const Cells& cells = outcome->win->payline;
        if (!first) {
            first = &cells;
        } else if (cells != *first) {
            return false;
        }
    }
    return true;
}

// --- Sequences ---

std::shared_ptr<Timeline> SlotsTemplateView::beginHighlight(const Outcomes* outcomes,
                                                            const std::function<void()>& onComplete) {
    // When nothing can be played the callback still runs, at once, so whoever waits for the
    // highlight goes on. The callers take the null as their sign to stop.
    if (!outcomes || !windowScheduler_ || !spec_ || tornDown()) {
        if (onComplete) onComplete();
        return nullptr;
    }
    // The running highlight goes without its callback.
    windowScheduler_->killTween(HIGHLIGHT_SEQUENCE);
    // Lets cellInReels() report one bad cell again for each new highlight.
    badCellReported_ = false;
    AnimationVars vars;
    vars.owner = weak_from_this();
    return Timeline::make(vars);
}

void SlotsTemplateView::highlightMBallStyle(const Outcomes* outcomes, double betMultiplier,
                                            std::function<void()> onComplete) {
    auto sequence = beginHighlight(outcomes, onComplete);
    if (!sequence) return;
    // The overview is built from the list as it came, before the sort renumbers it.
    if (!allOutcomesAreSameSymbols(*outcomes)) {
        if (auto overview = generateAllOutcomeTimeline(*outcomes)) sequence->add(overview);
    }
    sortOutcomes(*outcomes);
    // Starts an empty set of sounds already heard, which is what limits each symbol sound to one
    // playing however often the steps repeat.
    playedHighlightSounds_.emplace();
    // The steps repeat for ever only when nobody waits for the end; otherwise the call added after
    // them would never be reached.
    auto steps = generateOutcomesTimeline(betMultiplier, !onComplete);
    if (steps->numChildren() > 0) sequence->add(steps);
    // The callback is an item of its own behind the steps, so it runs even when no outcome gave a
    // step.
    if (onComplete) sequence->addCall([onComplete](Animation&, const ValueList&) { onComplete(); });
    TweenClock::global().add(sequence);
    // Registered under the name by which beginHighlight() kills the sequence and
    // killHighlightLines() completes it.
    windowScheduler_->addTween(HIGHLIGHT_SEQUENCE, sequence);
}

// Reads sortedOutcomes_, so sortOutcomes() must have run for the current list. An outcome whose
// step cannot be made is left out and the others still play.
std::shared_ptr<Timeline> SlotsTemplateView::generateOutcomesTimeline(double betMultiplier, bool repeat) {
    auto steps = Timeline::make();
    for (const auto& outcome : sortedOutcomes_) {
        if (!shouldHighlightOutcome(*outcome)) continue;
        if (auto step = createPaylineHighlight(outcome, betMultiplier)) steps->add(step);
    }
    // Steps of no length cannot repeat for ever: they would never let a frame end.
    if (repeat && steps->duration() > 0) steps->setRepeat(-1);
    return steps;
}

// Plays steps only for the outcomes that triggered the given kind of win. Unlike
// highlightMBallStyle() it asks for cells but not for a payout, so a trigger that pays nothing
// still gets its step, and the overview is drawn from the sorted list with the new indexes.
void SlotsTemplateView::highlightBonusOrFreeSpinLine(const Outcomes* outcomes, double betMultiplier,
                                                     std::string_view highlightType, std::function<void()> onComplete) {
    auto sequence = beginHighlight(outcomes, onComplete);
    if (!sequence) return;
    sortOutcomes(*outcomes);
    if (!allOutcomesAreSameSymbols(*outcomes)) {
        if (auto overview = generateAllOutcomeTimeline(sortedOutcomes_)) sequence->add(overview);
    }
    for (const auto& outcome : sortedOutcomes_) {
        if (!hasCells(*outcome)) continue;
        const bool triggered = (highlightType == WIN_TYPE_BONUS_GAME && outcome->bonusResult) ||
                               (highlightType == WIN_TYPE_FREE_SPINS && outcome->freeSpins > 0);
        if (!triggered) continue;
        if (auto step = createPaylineHighlight(outcome, betMultiplier)) sequence->add(step);
    }
    // With neither an overview nor a step there is nothing to wait for: the callback runs at once
    // and the sequence is never scheduled.
    if (sequence->numChildren() == 0) {
        if (onComplete) onComplete();
        return;
    }
    // A waiting caller gets one pass and its callback; without one the whole sequence repeats, the
    // overview included.
    if (onComplete) {
        sequence->setCallback(TweenEvent::Complete, [onComplete](Animation&, const ValueList&) { onComplete(); });
    } else if (sequence->duration() > 0) {
        sequence->setRepeat(-1);
    }
    TweenClock::global().add(sequence);
    windowScheduler_->addTween(HIGHLIGHT_SEQUENCE, sequence);
}

std::shared_ptr<Animation> SlotsTemplateView::generateAllOutcomeTimeline(const Outcomes& outcomes) {
    // Every winning box at once, drawn now; the overview animation only gives it its time.
    for (const auto& outcome : outcomes) {
        if (!outcome || !shouldHighlightOutcome(*outcome)) continue;
        // The last argument leaves the line context alone, since the overview stands for no single
        // line. Markers of the winning paylines are started here too.
        highlight(outcome->index, &outcome->win->payline, outcome->payline, true, false);
    }
    return createScreenAnimation(OVERVIEW_ANIMATION);
}

// Gives null when the payline container is absent or the theme lacks the animation. Callers then
// leave the part out, so a theme without the step animation shows no steps at all.
std::shared_ptr<Animation> SlotsTemplateView::createScreenAnimation(const char* name) {
    if (!paylinesContainer_ || !animation().hasAnimation(name)) return nullptr;
    return animation().create(name, AnimationTarget{paylinesContainer_, {}, weak_from_this()}, Value(), this);
}

std::shared_ptr<Animation> SlotsTemplateView::createPaylineHighlight(const std::shared_ptr<SlotsOutcome>& outcome,
                                                                     double betMultiplier) {
    // A bet multiplier of 0 means that the outcome keeps its own. Any other value is written into
    // the shared outcome, where onPaylineAnimationStart() reads it later.
    if (betMultiplier != 0) outcome->multiplier = betMultiplier;
    initHighlightCounts(static_cast<std::size_t>(outcome->index) + 1);
    // A fresh highlight counts from 0, so the flash sound is heard on the first start of the step
    // and not on its repeats.
    lineHighlightCounts_[static_cast<std::size_t>(outcome->index)] = 0;
    auto flash = createScreenAnimation(STEP_ANIMATION);
    if (!flash) return nullptr;
    auto step = Timeline::make();
    // The call holds the screen weakly, so a scheduled sequence does not keep a closed screen
    // alive, but it holds the outcome itself, which must last until the step starts.
    std::weak_ptr<SlotsTemplateView> weak = self();
    step->addCall([weak, outcome](Animation&, const ValueList&) {
        if (auto view = weak.lock()) view->onPaylineAnimationStart(outcome);
    });
    step->add(flash);
    // The step lasts as long as the first winning symbol's own win animation, when it has one.
    const auto& first = outcome->win->payline.front();
    // The check comes first because the cell is indexed at 0 and 1 just below; a bad first cell
    // only leaves the step at the length of its flash.
    if (cellInReels(first)) {
        const double seconds = AnimationUtil::getAnimationDuration(symbolAt(first[0], first[1]), PAY_ANIMATION);
        if (seconds > 0) step->setTotalDuration(seconds);
    }
    return step;
}

void SlotsTemplateView::onPaylineAnimationStart(const std::shared_ptr<SlotsOutcome>& outcome) {
    if (tornDown()) return;
    const auto index = static_cast<std::size_t>(outcome->index);
    initHighlightCounts(index + 1);
    // Read before the counter is raised at the end, or no start would ever count as the first.
    const bool firstStart = lineHighlightCounts_[index] <= 0;
    // Wipes the boxes of the step before, or of the overview, and must come before the new ones
    // are drawn into the same layer.
    clearPaylineHighlights();
    const Cells* cells = outcome->win ? &outcome->win->payline : nullptr;
    highlight(outcome->index, cells, outcome->payline);
    const int32_t multiplier = wholePart(outcome->multiplier);
    controls_->setLineWinMultiplier(multiplier);
    if (cells) animateWinningSymbols(*cells, multiplier);
    if (playHighlightSounds_ && firstStart && localSoundManager()) localSoundManager()->play(kScoreFlash);
    int32_t& count = lineHighlightCounts_[index];
    // The reset is followed by the increment, so a counter at 1001 goes on at 1 and not at 0; at 0
    // the next repeat would pass for a first start and flash again.
    if (count > kCounterCap) count = 0;
    ++count;
}

// --- Drawing ---

int32_t SlotsTemplateView::findPaylineIndex(const std::optional<std::vector<int32_t>>& payline) const {
    // The result is the position in the spec's list of paylines, and it also names the marker
    // group: a match with the third line gives 2 and the group "Payline2". A win without a
    // payline, or with one the spec does not know, gives -1.
    if (!payline || !spec_) return -1;
    const auto& lines = spec_->paylines();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == *payline) return static_cast<int32_t>(i);
    return -1;
}

void SlotsTemplateView::highlight(int32_t lineIndex, const Cells* matched,
                                  const std::optional<std::vector<int32_t>>& payline, bool drawBoxes,
                                  bool setLineContext) {
    if (!spec_) return;
    const auto& colors = spec_->highlightColors;
    // The colour goes by the outcome's index, not by its payline. With five colours, index 7 falls
    // back to the common highlight colour.
    const uint32_t color = lineIndex >= 0 && static_cast<std::size_t>(lineIndex) < colors.size()
                               ? static_cast<uint32_t>(colors[static_cast<std::size_t>(lineIndex)])
                               : spec_->highlightColor;
    // Boxes need the consent of both the caller and the machine's spec; the markers below do not
    // depend on it.
    const bool boxes = drawBoxes && spec_->drawBoxes;
    if (paylinesContainer_) paylinesContainer_->setAlpha(1);
    const int32_t line = findPaylineIndex(payline);
    // A win that lies on no payline sets -1, so the context does not keep the line of the step
    // before.
    if (matched && setLineContext) setContextValue(LINE_CONTEXT, Value(line));
    if (boxes && matched) {
        for (const auto& cell : *matched)
            if (cellInReels(cell)) drawHighlightBox(cell[0], cell[1], color);
    }
    if (line < 0) return;
    const auto& groups = controlGroups();
    const auto markers = groups.find(kMarkerGroup + std::to_string(line));
    if (markers == groups.end()) return;
    for (const auto& marker : markers->second) AnimationUtil::animate(marker, kMarkerAnimation);
}

bool SlotsTemplateView::cellInReels(const std::vector<int32_t>& cell) {
    // The cells come from the server: one beyond the reels is left out and reported once.
    bool inside = cell.size() >= 2 && reelEngine_;
    if (inside) {
        // The length was tested above, so both entries exist. Rows run from -1 to the column
        // height plus the padding less 1: a column of 3 with a padding of 1 takes rows -1 to 3.
        const int32_t reel = cell[0];
        const int32_t row = cell[1];
        inside = reel >= 0 && static_cast<std::size_t>(reel) < reelEngine_->columnHeights.size() && row >= -1 &&
                 row <= reelEngine_->columnHeight(reel) + reelEngine_->visibleRowCountPadding - 1;
    }
    if (!inside && !badCellReported_) {
        badCellReported_ = true;
        auto details = Array::make();
        for (int32_t v : cell) details->dense.push_back(Value(v));
        ErrorReporting::current().reportClientError("SlotsTemplateView",
                                                    "A winning cell lies outside the reels of \"" + name() + "\"",
                                                    std::nullopt, std::nullopt, Value(details));
    }
    return inside;
}

std::shared_ptr<BaseSymbol> SlotsTemplateView::symbolAt(int32_t reel, int32_t row) const {
    return reelEngine_ ? reelEngine_->getVisibleSymbolDisplayObject(reel, row) : nullptr;
}

void SlotsTemplateView::drawHighlightBox(int32_t reel, int32_t row, uint32_t color) {
    if (!boxLayer_ || !windowControl_ || !hasStyle(BOX_STYLE)) return;
    const ReelEngine& engine = *reelEngine_;
    const double w = engine.symbolWidth();
    const double h = engine.symbolHeight();
    const int32_t rows = engine.columnHeight(reel);
    // A column has one gap fewer than it has rows: three rows of 100 with gaps of 10 come to 320.
    const double column = h * rows + static_cast<double>(engine.vGap) * (rows - 1);
    // A column shorter than the window is centred in it: its rows move up by this share.
    const double offset = rows > 1 && column > 0 ? 1 - windowControl_->height() / column : 0;
    // For two rows of 100 with a gap of 10 the column is 210; in a window 320 high the share is 1
    // - 320/210, about -0.52. Taking it away from y then adds about 58, so a negative share lowers
    // the boxes. A single row has a share of 0.
    const double x = reel * (w + engine.hGap) + highlightOrigin_.x;
    const double y = row * (h + engine.vGap) + highlightOrigin_.y - offset * (h + engine.vGap);
    auto box = instantiateStyle(BOX_STYLE);
    if (!box) return;
    box->setX(x);
    box->setY(y);
    // The mask drops the top eight bits and leaves the 24 colour bits: 0xFF3366CC becomes
    // 0x3366CC.
    if (auto* tinted = dynamic_cast<IColorable*>(box.get())) tinted->setColor(color & 0xFFFFFF);
    if (const auto* quad = dynamic_cast<const Quad*>(box.get())) boxLayer_->addQuad(*quad);
    // The batch keeps a copy: the shape goes back to its pool at once.
    returnStyleInstance(box, BOX_STYLE);
}

void SlotsTemplateView::clearPaylineHighlights() {
    // The layer is cleared as a whole, while the overlays are only stopped and stay in their
    // cells.
    if (boxLayer_) boxLayer_->clear();
    clearPaylineOverlayMultiplierSymbols();
}

// --- Winning symbols and their sound ---

void SlotsTemplateView::animateWinningSymbols(const Cells& cells, int32_t multiplier) {
    if (!reelEngine_) return;
    std::optional<std::string> chosen;
    // Holds the votes for a sound, used when no symbol decides the choice outright.
    std::map<std::string, int64_t> weights;
    const auto& sounds = localSoundManager();
    for (const auto& cell : cells) {
        if (!cellInReels(cell)) continue;
        const int32_t reel = cell[0];
        const int32_t row = cell[1];
        const auto symbol = symbolAt(reel, row);
        if (!symbol) continue;
        // An overlay on the cell takes the win animation in place of the symbol beneath it. With
        // animateMysterySymbols set, a cell that the mystery symbol replaced is not animated
        // either.
        if (auto overlay = paylineOverlayAt(reel, row)) {
            AnimationUtil::animate(overlay, PAY_ANIMATION);
        } else if (!(spec_->animateMysterySymbols && isMysteryReplaced(reel, row))) {
            reelEngine_->animateSymbol(symbol, std::string(PAY_ANIMATION));
            animateSymbolParts(symbol, reel, row);
        }
        // Only the vote for a sound is skipped from here on; the symbol has already been animated.
        if (!playHighlightSounds_ || chosen || !symbol->spec || symbol->spec->highlightSound.empty()) continue;
        const std::string& sound = symbol->spec->highlightSound;
        const int32_t priority = sounds ? sounds->getSoundPriority(sound) : MiniSoundManager::NO_PRIORITY;
        // A negative priority settles the choice at once, a priority of 0 gives no vote, and a
        // positive one weighs more the smaller it is. Two symbols of priority 60 give their sound
        // 80 and beat a single one of priority 30 with 70.
        if (priority < 0) {
            chosen = sound;
        } else if (priority > 0) {
            weights[sound] += std::max<int64_t>(0, 100 - static_cast<int64_t>(priority));
        }
    }
    if (!chosen) {
        int64_t best = 0;
        for (const auto& [sound, weight] : weights) {
            // A weight of 0 never wins, and among equal weights the first name in the map's order
            // is kept.
            if (weight > best) {
                best = weight;
                chosen = sound;
            }
        }
    }
    if (!sounds || !playedHighlightSounds_) return;
    auto& played = *playedHighlightSounds_;
    // The sound for a multiplied win takes the place of the symbol's sound once per set of heard
    // sounds; later multiplied steps fall through to their symbols.
    if (multiplier > 1 && !played.count(kMultipliedWinSound)) {
        sounds->playSoundFromCollection(kMultipliedWinSound);
        played.insert(kMultipliedWinSound);
    } else if (chosen && !played.count(*chosen)) {
        for (const auto& part : splitSounds(*chosen)) sounds->play(part);
        // The whole id is remembered, not its parts, so "a|b" and "a" count as different sounds.
        played.insert(*chosen);
    }
}

// Animates the other parts of a symbol that spans several rows. Part "a" looks below itself, "d"
// above, "b" and "c" both ways. With 3 rows and a padding of 1, a "b" on row 1 reaches rows 2 and
// 3 below and row 0 above. Cells whose symbol is not a part are passed over.
void SlotsTemplateView::animateSymbolParts(const std::shared_ptr<BaseSymbol>& symbol, int32_t reel, int32_t row) {
    if (!symbol->spec || symbol->spec->part.empty()) return;
    const std::string& part = symbol->spec->part;
    const int32_t rows = reelEngine_->columnHeight(reel);
    const int32_t padding = reelEngine_->visibleRowCountPadding;
    auto animate = [&](int32_t r) {
        const auto other = symbolAt(reel, r);
        if (other && other->spec && !other->spec->part.empty()) reelEngine_->animateSymbol(other, std::string(PAY_ANIMATION));
    };
    if (part == "a" || part == "b" || part == "c") {
        for (int32_t r = row + 1; r <= rows + padding - 1; ++r) animate(r);
    }
    if (part == "b" || part == "c" || part == "d") {
        for (int32_t r = row - 1; r >= 1 - padding; --r) animate(r);
    }
}

// --- Ending ---

void SlotsTemplateView::killHighlightLines(bool suppressEvents, bool retainWinAmount) {
    if (tornDown() || !spec_) return;
    hideAnticipationReels();
    hideAnticipationPreviews();
    // Off while the sequence is being completed, so that a step started by it plays neither the
    // flash nor a symbol's sound; the last line turns it on again.
    playHighlightSounds_ = false;
    // Completing it runs its callback, unless suppressed: a skip ends a highlight as if played through.
    if (windowScheduler_ && windowScheduler_->hasAnimation(HIGHLIGHT_SEQUENCE))
        windowScheduler_->completeTween(HIGHLIGHT_SEQUENCE, suppressEvents);
    // The win stays on the bar in a tournament, during free spins and when the caller asks for it,
    // as a bet change does.
    if (!spec_->tournament && !inFreeSpins_ && !retainWinAmount) controls_->setWinAmount(0);
    if (slotsPlayer_) setTotalChips(slotsPlayer_->tableBalance(), true);
    // Comes after the completion, which may still have drawn boxes.
    clearPaylineHighlights();
    if (controls_->lineWinMultiplier() > 1) controls_->setLineWinMultiplier(1);
    setContextValue(LINE_CONTEXT, Value(-1));
    playHighlightSounds_ = true;
}

}  // namespace lumi
