/*
 * Registers the root of the scenario records: a BaseSpec with one more field, the optional
 * counter.
 */
#include "tables/dataModel/spec/Scenario.h"

#include "core/controller/CounterCodec.h"
#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& Scenario::classInfo() {
    using S = Scenario;
    static const ClassInfo info =
        RecordClass<S>("dataModel.spec.blackjack.Scenario").extends<BaseSpec>().field("counter", &S::counter).build();
    return info;
}

}  // namespace lumi
