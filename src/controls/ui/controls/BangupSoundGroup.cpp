/*
 * Reads count-up steps out of a loosely typed list value and can put them in order of duration.
 * listFrom passes each element through fromValue, and sorting stays a separate call, so a list
 * that was only read keeps the order of its resource.
 */
#include "controls/ui/controls/BangupSoundGroup.h"

#include <algorithm>
#include <cmath>

#include "core/record/Coercion.h"
#include "platform/value/Array.h"

namespace lumi {

BangupSoundGroup BangupSoundGroup::fromValue(const Value& element) {
    BangupSoundGroup step;
    const Value& sound = element["soundGroup"];
    if (const auto text = sound.asString()) {
        step.soundGroup = std::string(*text);
    } else if (!sound.isNullish()) {
        step.soundGroup = Coercion::toText(sound);
    }
    step.percentageOfBet = Coercion::toNumber(element["percentageOfBet"]);
    step.duration = Coercion::toNumber(element["duration"]);
    return step;
}

std::vector<BangupSoundGroup> BangupSoundGroup::listFrom(const Value& list) {
    std::vector<BangupSoundGroup> steps;
    if (const auto array = list.asArray()) {
        steps.reserve(array->size());
        for (std::size_t i = 0; i < array->size(); ++i) steps.push_back(fromValue(array->at(i)));
    }
    return steps;
}

void BangupSoundGroup::sortByDuration(std::vector<BangupSoundGroup>& steps) {
    // A plain "<" on durations is no strict weak order once one of them is NaN.
    std::stable_sort(steps.begin(), steps.end(), [](const BangupSoundGroup& a, const BangupSoundGroup& b) {
        // A NaN is never less than anything and a number is less than a NaN, so 5, NaN, 2 becomes
        // 2, 5, NaN.
        if (std::isnan(a.duration)) return false;
        return std::isnan(b.duration) || a.duration < b.duration;
    });
}

}  // namespace lumi
