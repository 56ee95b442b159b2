/*
 * Answers questions about a pick bonus's outcome and plays animations on a stage's items. The
 * outcome is fetched from the bonus result on each query and not cached here, and stage queries
 * share getStage as their range check. A missing outcome or stage gives a neutral answer instead
 * of an error. Items are layout controls found by a name built from stage and index.
 */
#include "extras/view/slots/SlotsTemplatePickGameView.h"

#include <limits>

#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/statemachine/StatePayload.h"
#include "platform/value/Array.h"
#include "screen/util/IAnimatedContainer.h"
#include "slots/dataModel/bonus/PickBonusGameOutcome.h"
#include "slots/dataModel/bonus/PickGamePrize.h"
#include "slots/dataModel/bonus/PickStageOutcome.h"
#include "slots/dataModel/slots/SlotsProgressiveJackpot.h"

namespace lumi {

// The reflected callOnStage takes just the stage and the animation; stopCurrent and vars keep
// their declared defaults.
ReflectClass SlotsTemplatePickGameView::reflectClass() {
    using V = SlotsTemplatePickGameView;
    using S = const std::string&;
    return ReflectClassBuilder<V>("view.slots.SlotsTemplatePickGameView")
        .extends<SlotsTemplateBonusGameView>()
        .operation("callOnStage", [](V& v, int32_t stage, S animation) { v.callOnStage(stage, animation); })
        .build();
}

// Null jackpots are left out, so the list can be shorter than the input. With no jackpots the
// payload still exists and holds an empty array.
Value SlotsTemplatePickGameView::payloadOf(const std::vector<std::shared_ptr<SlotsProgressiveJackpot>>& jackpots) {
    auto list = Array::make();
    for (const auto& jackpot : jackpots)
        if (jackpot) list->push(Value(std::static_pointer_cast<HostObject>(jackpot)));
    return Value(std::static_pointer_cast<HostObject>(std::make_shared<StatePayload>(Value(list))));
}

Value SlotsTemplatePickGameView::jackpotsWonPayload() const { return payloadOf(getProgressivesWon()); }

// Null both when there is no result and when the bonus is of another kind; the accessors below
// treat the two alike.
std::shared_ptr<PickBonusGameOutcome> SlotsTemplatePickGameView::pickOutcome() const {
    return std::dynamic_pointer_cast<PickBonusGameOutcome>(bonusResult());
}

int32_t SlotsTemplatePickGameView::getStageCount() const {
    auto outcome = pickOutcome();
    return outcome ? static_cast<int32_t>(outcome->stages.size()) : 0;
}

std::shared_ptr<PickStageOutcome> SlotsTemplatePickGameView::getStage(int32_t stage) const {
    auto outcome = pickOutcome();
    // Stages count from 0: with three stages, 2 is the last and 3 gives null. The negative test
    // must precede the cast to size_t, which would turn -1 into a huge index.
    if (!outcome || stage < 0 || stage >= static_cast<int32_t>(outcome->stages.size())) return nullptr;
    return outcome->stages[static_cast<std::size_t>(stage)];
}

bool SlotsTemplatePickGameView::getResetPicksOnStageTransition() const {
    auto outcome = pickOutcome();
    return outcome && outcome->resetPicksOnStageTransition;
}

bool SlotsTemplatePickGameView::getRevealAllStagesOnOutro() const {
    auto outcome = pickOutcome();
    return outcome && outcome->revealAllStagesOnOutro;
}

std::vector<std::shared_ptr<SlotsProgressiveJackpot>> SlotsTemplatePickGameView::getProgressivesWon() const {
    auto outcome = pickOutcome();
    return outcome ? outcome->jackpotsWon : std::vector<std::shared_ptr<SlotsProgressiveJackpot>>{};
}

// The index runs over the picked prizes only, while callOnStage counts through picked and unpicked
// items together.
std::shared_ptr<PickGamePrize> SlotsTemplatePickGameView::getPick(int32_t stage, int32_t index) const {
    auto s = getStage(stage);
    if (!s || index < 0 || index >= static_cast<int32_t>(s->picked.size())) return nullptr;
    return s->picked[static_cast<std::size_t>(index)];
}

// The list is a copy, but its prizes are shared with the outcome.
std::vector<std::shared_ptr<PickGamePrize>> SlotsTemplatePickGameView::getPicked(int32_t stage) const {
    auto s = getStage(stage);
    return s ? s->picked : std::vector<std::shared_ptr<PickGamePrize>>{};
}

std::vector<std::shared_ptr<PickGamePrize>> SlotsTemplatePickGameView::getUnpicked(int32_t stage) const {
    auto s = getStage(stage);
    return s ? s->unpicked : std::vector<std::shared_ptr<PickGamePrize>>{};
}

int32_t SlotsTemplatePickGameView::getInitialPicks(int32_t stage) const {
    auto s = getStage(stage);
    // With no stage the answer is the largest int32_t, in effect no limit, where zero would read
    // as no picks.
    return s ? s->initialPicks : std::numeric_limits<int32_t>::max();
}

bool SlotsTemplatePickGameView::getRevealOnTransition(int32_t stage) const {
    auto s = getStage(stage);
    return s && s->revealOnTransition;
}

bool SlotsTemplatePickGameView::getRevealAllPrevious(int32_t stage) const {
    auto s = getStage(stage);
    return s && s->revealAllPrevious;
}

bool SlotsTemplatePickGameView::getRevealUnpicked(int32_t stage) const {
    auto s = getStage(stage);
    return s && s->revealUnpicked;
}

// Two picked and three unpicked prizes make 5, so callOnStage visits the item indexes 0 to 4.
int32_t SlotsTemplatePickGameView::getItemCount(int32_t stage) const {
    auto s = getStage(stage);
    return s ? static_cast<int32_t>(s->picked.size() + s->unpicked.size()) : 0;
}

// Stage 1 and index 4 give "Stage1_Pick4"; the layout's controls must carry such names to be
// found.
std::string SlotsTemplatePickGameView::itemName(int32_t stage, int32_t index) {
    return "Stage" + std::to_string(stage) + "_Pick" + std::to_string(index);
}

std::shared_ptr<DisplayObject> SlotsTemplatePickGameView::getItem(int32_t stage, int32_t index) {
    return getControl(itemName(stage, index), true);
}

void SlotsTemplatePickGameView::callOnStage(int32_t stage, const std::string& animation, bool stopCurrent,
                                            const Value& vars) {
    const int32_t count = getItemCount(stage);
    for (int32_t i = 0; i < count; ++i) {
        // An item that is missing, cannot be animated or lacks the animation is passed over, and
        // the others still play.
        auto item = std::dynamic_pointer_cast<IAnimatedContainer>(getItem(stage, i));
        if (item && item->hasAnimation(animation)) item->play(animation, stopCurrent, vars);
    }
}

}  // namespace lumi
