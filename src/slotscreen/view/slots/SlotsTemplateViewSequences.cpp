// The slot screen's own reel-script actions (animations on symbols or on the screen, objects
// kept per cell) and the sequences a theme's animations start on it: reel matching and the
// mystery-symbol reveal.

#include "core/schedule/MiniProcessManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TweenClock.h"
#include "screen/expression/EvalValues.h"
#include "screen/util/AnimationUtil.h"
#include "slots/dataModel/scriptEngine/SEPaylineOverlayAction.h"
#include "slots/dataModel/scriptEngine/SEPlayAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEPlayScriptingAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEStickyWildAction.h"
#include "slots/dataModel/slots/MysterySymbolPositions.h"
#include "slots/dataModel/slots/ReelMatchInfo.h"
#include "slots/util/BaseSymbol.h"
#include "slots/util/MultipleDrumReel.h"
#include "slotscreen/view/slots/SlotsTemplateView.h"

namespace lumi {
namespace {

// Carries out the reel script's actions and builds the timed sequences that a theme's animations
// start. Script conditions and names are expressions evaluated on the screen. Objects placed by
// scripts live in two grids, one for payline overlays and one for sticky wilds, indexed by reel
// and then row and made on first use. The reel-match sequences end by letting go of the reels,
// which a held stop waits for. The mystery sequence reads its places by row and then reel, the
// other way round from the grids.
constexpr double FS_REEL_MATCH_START = 0.5;
constexpr double FS_REEL_MATCH_END = 1;

// An action without a condition always runs.
bool holds(BaseLayoutView& screen, const std::optional<std::string>& when) {
    return !when || EvalValues::truthy(screen.evaluate(Value(*when)));
}

}  // namespace

// A missing expression and one that evaluates to nothing both give an empty text, which the
// callers treat as no name or no skin.
std::string SlotsTemplateView::evaluatedText(const std::optional<std::string>& expression) {
    if (!expression) return {};
    const Value v = evaluate(Value(*expression));
    return v.isNullish() ? std::string() : EvalValues::toText(v);
}

// --- Script actions ---

void SlotsTemplateView::scriptPlayAnimation(SEPlayAnimationAction& action, const std::string&, const std::string&,
                                            int32_t reel, int32_t row) {
    if (!holds(*this, action.when)) return;
    std::string name = evaluatedText(action.animation);
    // The suffix is evaluated on its own and joined on: "Win" and "Big" give "WinBig".
    if (action.suffix) name += evaluatedText(action.suffix);
    const std::string skin = evaluatedText(action.skin);
    bool played = false;
    // A negative reel or row means the action aims at no cell, and it goes straight to the
    // screen's own animation below.
    if (reel >= 0 && row >= 0 && reelEngine_) {
        auto symbol = reelEngine_->getVisibleSymbolDisplayObject(reel, row);
        // The animation goes to the first child of the symbol on the cell, not to the symbol
        // itself; a symbol without children counts as not having played it.
        auto first = symbol && symbol->numChildren() > 0 ? symbol->getChildAt(0) : nullptr;
        if (first) {
            played = AnimationUtil::animate(first, name, {}, true, false,
                                            skin.empty() ? std::nullopt : std::optional<std::string_view>(skin),
                                            action.loop);
        }
    }
    // Nothing on the cell took it: the screen's own animation, whose functions call the screen.
    if (!played && hasAnimation(name)) playAnimation(name, self());
}

void SlotsTemplateView::scriptPlayAnimationFromScripting(SEPlayScriptingAnimationAction& action, const std::string&,
                                                         const std::string&, int32_t, int32_t) {
    if (!holds(*this, action.when)) return;
    const std::string name = evaluatedText(action.animation);
    if (hasAnimation(name)) playAnimationFromScripting(name);
}

void SlotsTemplateView::scriptInstantiatePaylineOverlay(SEPaylineOverlayAction& action, const std::string&,
                                                        const std::string&, int32_t reel, int32_t row) {
    // Overlays and sticky wilds have a grid each, so either kind can be returned without touching
    // the other.
    instantiateForContainer(paylineOverlays_, action, reel, row);
}

void SlotsTemplateView::scriptInstantiateStickyWild(SEStickyWildAction& action, const std::string&, const std::string&,
                                                    int32_t reel, int32_t row) {
    instantiateForContainer(stickyWilds_, action, reel, row);
}

// --- Per-cell objects ---

SlotsTemplateView::CellGrid SlotsTemplateView::emptyGrid() const {
    CellGrid grid;
    // Without a reel engine the grid has no reels, so every cell asked for in it is out of range.
    const int32_t reels = reelEngine_ ? reelEngine_->numReels() : 0;
    for (int32_t r = 0; r < reels; ++r)
        grid.emplace_back(static_cast<std::size_t>(std::max(0, reelEngine_->columnHeight(r))));
    return grid;
}

// Gives the cell an object if it has none, then plays the action's animation on it. A second
// action on the same cell keeps the object already there, whatever style it names, and only
// animates it.
void SlotsTemplateView::instantiateForContainer(std::optional<CellGrid>& grid, SEInstantiateStyleAction& action,
                                                int32_t reel, int32_t row) {
    if (!grid) grid = emptyGrid();
    // Checks the reel before the row, since the row's limit is read from that reel's column. A
    // grid made without an engine is empty and ends here, before the engine is used below.
    if (reel < 0 || row < 0 || static_cast<std::size_t>(reel) >= grid->size() ||
        static_cast<std::size_t>(row) >= (*grid)[static_cast<std::size_t>(reel)].size()) {
        reportBadIndex("script cell " + std::to_string(reel) + "," + std::to_string(row));
        return;
    }
    auto& cell = (*grid)[static_cast<std::size_t>(reel)][static_cast<std::size_t>(row)];
    if (!cell && action.style) {
        // Without a named parent the object goes into the reel's clip container.
        std::shared_ptr<DisplayObjectContainer> parent =
            action.parent ? std::dynamic_pointer_cast<DisplayObjectContainer>(getControl(*action.parent))
                          : reelEngine_->getClipContainer(reelEngine_->getReelSetIndex(), reel);
        cell = instantiateStyle(*action.style, parent);
        // The style may fail to give an object; the cell then stays empty and a later action tries
        // again.
        if (cell) {
            const double w = reelEngine_->symbolWidth();
            const double h = reelEngine_->symbolHeight();
            // The object is set by its cell's centre: with symbols 100 wide and gaps of 10, reel 2
            // gives 2 * 110 + 50 = 270.
            cell->setX(reel * (w + reelEngine_->hGap) + w / 2);
            cell->setY(row * (h + reelEngine_->vGap) + h / 2);
        }
    }
    const std::string name = evaluatedText(action.animation);
    const std::string skin = evaluatedText(action.skin);
    if (cell && !name.empty())
        AnimationUtil::animate(cell, name, {}, false, false,
                               skin.empty() ? std::nullopt : std::optional<std::string_view>(skin));
}

// Puts a new, empty grid in place without handing back the objects of the old one, so return those
// first. The same holds for the sticky wilds.
void SlotsTemplateView::initPaylineOverlayMultiplierSymbols() { paylineOverlays_ = emptyGrid(); }

void SlotsTemplateView::initStickyWildSymbols() { stickyWilds_ = emptyGrid(); }

void SlotsTemplateView::returnGrid(std::optional<CellGrid>& grid) {
    if (!grid) return;
    for (auto& reel : *grid) {
        for (auto& cell : reel) {
            if (!cell) continue;
            // Stopped and taken off its parent before it goes back, so that the next user of the
            // pooled object does not get it still playing or still on the reels.
            AnimationUtil::stop(cell);
            cell->removeFromParent();
            returnStyleInstance(cell);
        }
    }
    // No grid remains, so the next script action makes one from the column heights of that time.
    grid.reset();
}

void SlotsTemplateView::returnPaylineOverlayMultiplierSymbols() { returnGrid(paylineOverlays_); }

void SlotsTemplateView::returnStickyWildSymbols() { returnGrid(stickyWilds_); }

// Only stops the overlays. They stay in the grid, ready to be animated again when the next
// highlight step reaches their cells.
void SlotsTemplateView::clearPaylineOverlayMultiplierSymbols() {
    if (!paylineOverlays_) return;
    for (auto& reel : *paylineOverlays_)
        for (auto& cell : reel)
            if (cell) AnimationUtil::stop(cell);
}

bool SlotsTemplateView::hasPaylineOverlayMultiplierSymbol(int32_t reel, int32_t row) const {
    return paylineOverlayAt(reel, row) != nullptr;
}

// Gives null for any cell outside the grid and reports nothing, because the highlights also ask
// for winning cells in row -1, which the grid does not have.
std::shared_ptr<DisplayObject> SlotsTemplateView::paylineOverlayAt(int32_t reel, int32_t row) const {
    if (!paylineOverlays_ || reel < 0 || row < 0 || static_cast<std::size_t>(reel) >= paylineOverlays_->size()) return nullptr;
    const auto& cells = (*paylineOverlays_)[static_cast<std::size_t>(reel)];
    return static_cast<std::size_t>(row) < cells.size() ? cells[static_cast<std::size_t>(row)] : nullptr;
}

// False without mystery positions and for any cell the answer does not list. Reel 3 in row 1 is
// looked up as the fourth entry of the second list.
bool SlotsTemplateView::isMysteryReplaced(int32_t reel, int32_t row) const {
    if (!mysteryPositions_ || reel < 0 || row < 0) return false;
    // The answer lists its places row by row, as the reveal reads them.
    const auto& places = mysteryPositions_->replaceLocations;
    if (static_cast<std::size_t>(row) >= places.size()) return false;
    const auto& cells = places[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(reel) < cells.size() && cells[static_cast<std::size_t>(reel)] == MysterySymbolPositions::REPLACE;
}

// --- Reel matching ---

void SlotsTemplateView::resetReelMatches() {
    // The flags in the context are numbered by the engine's list, so they must be put back before
    // it is cleared. Only flags that stand at 1 are written.
    if (reelEngine_ && !reelEngine_->reelMatches.empty()) {
        for (std::size_t i = 0; i < reelEngine_->reelMatches.size(); ++i) {
            const std::string key = "ReelMatched_" + std::to_string(i);
            if (getContextValue(key).asNumber().value_or(0) == 1) setContextValue(key, Value(0));
        }
        reelEngine_->reelMatches.clear();
    }
    reelMatchInfo_.reset();
}

void SlotsTemplateView::onReelMatch(int32_t reelIndex) {
    // The index comes from animation data, so it is checked against both lists: the engine's,
    // which is written, and the answer's, which is read.
    if (!reelEngine_ || !reelMatchInfo_ || reelIndex < 0 ||
        static_cast<std::size_t>(reelIndex) >= reelEngine_->reelMatches.size() ||
        static_cast<std::size_t>(reelIndex) >= reelMatchInfo_->matchTo.size()) {
        reportBadIndex("reel match " + std::to_string(reelIndex));
        return;
    }
    const auto i = static_cast<std::size_t>(reelIndex);
    // From here the engine holds the target of this reel; the context flag lets the layout know
    // that it matched.
    reelEngine_->reelMatches[i] = reelMatchInfo_->matchTo[i];
    setContextValue("ReelMatched_" + std::to_string(reelIndex), Value(1));
}

// Ends the hold that a script put on the reels; the stop waiting in stopWindow() goes through at
// its next try.
void SlotsTemplateView::reelMatchSequenceComplete() { keepReelsSpinning_ = false; }

// Plays the intro, one animation per matched reel and the outro in a row. The reels are let go at
// a time worked out from the two durations, not when the last child ends.
void SlotsTemplateView::buildReelMatchSequence(const std::string& intro, const std::string& outro,
                                               const std::string& reelTemplate, double introOutroDuration,
                                               double durationPerReel) {
    auto timeline = TweenClock::global().timeline();
    // The children follow one another; a name the screen lacks is left out.
    auto append = [&](const std::string& name) {
        if (name.empty() || !hasAnimation(name)) return;
        if (auto child = playAnimationFromScripting(name)) timeline->add(child);
    };
    std::size_t reels = 0;
    append(intro);
    if (reelMatchInfo_) {
        // Counts all reels, matched or not, because the release time below depends on the total.
        reels = reelMatchInfo_->areMatched.size();
        for (std::size_t i = 0; i < reels; ++i)
            if (reelMatchInfo_->areMatched[i]) append(reelTemplate + std::to_string(i));
    }
    append(outro);
    // An intro and outro of 2 with 0.5 per reel on five reels end at 2 + 0.5 * 4 = 4. Without
    // match data there are no reels and the sum falls to 1.5, and the clamp below keeps small
    // durations from giving a time before the start.
    const double end = introOutroDuration + durationPerReel * (static_cast<double>(reels) - 1);
    std::weak_ptr<SlotsTemplateView> weak = self();
    timeline->addCall(
        [weak](Animation&, const ValueList&) {
            if (auto view = weak.lock()) view->reelMatchSequenceComplete();
        },
        {}, TimelinePosition::at(std::max(0.0, end)));
    if (windowScheduler_) windowScheduler_->addTween("reelMatchAnims", timeline);
}

void SlotsTemplateView::buildFSReelMatchSequence(const std::string& reelTemplate) {
    auto timeline = TweenClock::global().timeline();
    auto place = [&](const std::string& name) {
        if (!hasAnimation(name)) return;
        // A fixed position makes all these animations start together, where
        // buildReelMatchSequence() plays them one after another.
        if (auto child = playAnimationFromScripting(name)) timeline->add(child, TimelinePosition::at(FS_REEL_MATCH_START));
    };
    place(reelTemplate);
    if (reelMatchInfo_) {
        for (std::size_t i = 0; i < reelMatchInfo_->areMatched.size(); ++i)
            if (reelMatchInfo_->areMatched[i]) place(reelTemplate + std::to_string(i));
    }
    std::weak_ptr<SlotsTemplateView> weak = self();
    // The reels are let go at this fixed point, however long the animations placed above run.
    timeline->addCall(
        [weak](Animation&, const ValueList&) {
            if (auto view = weak.lock()) view->reelMatchSequenceComplete();
        },
        {}, TimelinePosition::at(FS_REEL_MATCH_END));
    if (windowScheduler_) windowScheduler_->addTween("fsReelMatchAnims", timeline);
}

// --- Mystery reveal ---

void SlotsTemplateView::buildAndPlayMysterySequence(const std::string& templateName, const std::string& animationName,
                                                    const std::string& parent, bool loop, const std::string& style) {
    // An answer without mystery positions has nothing to reveal, and no sequence is scheduled.
    if (!mysteryPositions_) return;
    const auto& places = mysteryPositions_->replaceLocations;
    const auto& revealed = mysteryPositions_->window;
    auto timeline = TweenClock::global().timeline();
    // A style given by the theme is used for every cell; an empty one is filled from the first
    // replaced cell, going row by row.
    std::string shown = style;
    std::weak_ptr<SlotsTemplateView> weak = self();
    for (std::size_t row = 0; row < places.size(); ++row) {
        for (std::size_t reel = 0; reel < places[row].size(); ++reel) {
            if (places[row][reel] != MysterySymbolPositions::REPLACE) continue;
            if (shown.empty()) {
                // The window is only read to find the symbol, so it is only checked then. A place
                // it does not cover is reported and ends the build before the sequence is
                // scheduled.
                if (row >= revealed.size() || reel >= revealed[row].size()) {
                    reportBadIndex("mystery cell " + std::to_string(reel) + "," + std::to_string(row));
                    return;
                }
                // Every later cell shows the symbol of the first one.
                shown = revealed[row][reel];
            }
            if (!hasAnimation(templateName)) continue;
            // One animation per cell, added without a position, so the cells are revealed in turn
            // and not all together.
            auto child = playAnimation(templateName, self());
            if (!child) continue;
            const auto r = static_cast<int32_t>(reel);
            const auto w = static_cast<int32_t>(row);
            // The symbol is created when its animation starts, not while the sequence is built.
            // Everything it needs is copied into the callback, and the screen is held weakly in
            // case it has closed by then.
            child->setCallback(TweenEvent::Start, [weak, shown, parent, animationName, loop, r, w](Animation&,
                                                                                                   const ValueList&) {
                if (auto view = weak.lock()) view->instantiateStyleAtReelPosition(shown, parent, animationName, loop, r, w);
            });
            timeline->add(child);
        }
    }
    if (windowScheduler_) windowScheduler_->addTween("MysterySequence", timeline);
}

// Creates an object of the style in the named parent and centres it on a cell. A reel or row of -1
// leaves it where the style put it.
void SlotsTemplateView::instantiateStyleAtReelPosition(const std::string& style, const std::string& parent,
                                                       const std::string& animation, bool loop, int32_t reelIndex,
                                                       int32_t row) {
    if (!reelEngine_) return;
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(getControl(parent));
    auto instance = instantiateStyle(style, container);
    if (!instance) return;
    if (reelIndex != -1 && row != -1) {
        auto clip = reelEngine_->getClipContainer(reelEngine_->getReelSetIndex(), reelIndex);
        if (clip) {
            const double w = reelEngine_->symbolWidth();
            const double h = reelEngine_->symbolHeight();
            // The position is worked out in global coordinates and then turned into the parent's
            // own, because the object's parent need not be the reel's container.
            const Point origin = clip->localToGlobal(Point{0, 0});
            double x = origin.x + w / 2;
            // One container per reel already stands at its reel.
            if (!std::dynamic_pointer_cast<MultipleDrumReel>(reelEngine_)) x += reelIndex * (w + reelEngine_->hGap);
            const double y = origin.y + row * (h + reelEngine_->vGap) + h / 2;
            const Point local = instance->parent() ? instance->parent()->globalToLocal(Point{x, y}) : Point{x, y};
            instance->setX(local.x);
            instance->setY(local.y);
        }
    }
    // Listed in the engine even when no position could be worked out.
    reelEngine_->instantiatedStyles.push_back(instance);
    if (!animation.empty()) AnimationUtil::animate(instance, animation, {}, true, false, std::nullopt, loop);
}

}  // namespace lumi
