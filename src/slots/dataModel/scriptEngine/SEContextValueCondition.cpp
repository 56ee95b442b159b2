/*
 * Turns the value of an expression into a yes or no. The check tests the inherited preconditions
 * first, so when they fail the expression is not evaluated and nothing is reported.
 */
#include "slots/dataModel/scriptEngine/SEContextValueCondition.h"

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "screen/util/IEvaluator.h"

namespace lumi {
namespace {

bool isOne(const Value& v) {
    if (const auto flag = v.asBool()) return *flag;
    // Stricter than a truth test: 2 is not met although it is not zero.
    if (const auto n = v.asNumber()) return *n == 1;
    if (const auto text = v.asString()) return Coercion::textToNumber(*text) == 1;
    return false;
}

}  // namespace

const ClassInfo& SEContextValueCondition::classInfo() {
    static const ClassInfo info = RecordClass<SEContextValueCondition>("dataModel.scriptEngine.SEContextValueCondition")
                                      .extends<SECondition>()
                                      .field("value", &SEContextValueCondition::value)
                                      .build();
    return info;
}

bool SEContextValueCondition::check(IEvaluator& evaluator, const std::string& reelSet, const SEWindow& window,
                                    const SEPaylines& paylines, const SENudges* nudges, const Report& report) {
    if (!preconditionsHold(evaluator, reelSet, window, paylines, nudges)) return false;
    if (!isOne(evaluator.evaluate(Value(value)))) return false;
    // The condition concerns no cell or pattern, hence the empty name and -1 for both reel and
    // row.
    report(evaluator, reelSet, "", -1, -1);
    return true;
}

}  // namespace lumi
