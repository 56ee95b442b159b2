/*
 * Decides whether a reel-script event applies. The base matches ignores the reel set, symbol, reel
 * and row and leaves the answer to whenHolds, which derived kinds can combine with tests of their
 * own.
 */
#include "slots/dataModel/scriptEngine/SEEvent.h"

#include "core/record/RecordClass.h"
#include "screen/expression/EvalValues.h"
#include "screen/util/IEvaluator.h"
#include "slots/dataModel/scriptEngine/ScriptRecordKinds.h"

namespace lumi {

const ClassInfo& SEEvent::classInfo() {
    using E = SEEvent;
    // The kind provider goes with what, the field before it, so the list can hold derived actions.
    static const ClassInfo info = RecordClass<E>("dataModel.scriptEngine.SEEvent")
                                      .field("name", &E::name)
                                      .field("align", &E::align)
                                      .field("what", &E::what)
                                      .elementTypeProvider(ScriptRecordKinds::actionKind)
                                      .field("when", &E::when)
                                      .build();
    return info;
}

bool SEEvent::matches(IEvaluator& evaluator, const std::string&, const std::string&, int32_t, int32_t) {
    return whenHolds(evaluator);
}

bool SEEvent::whenHolds(IEvaluator& evaluator) const {
    // Absence is tested first, since an empty optional must not be dereferenced.
    return !when || EvalValues::truthy(evaluator.evaluate(Value(*when)));
}

}  // namespace lumi
