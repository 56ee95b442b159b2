/*
 * Registers the record of one nudge step and sums the step's own win from its outcomes on the
 * first read.
 */
#include "slots/dataModel/slots/NudgeOutcome.h"

#include "core/record/RecordClass.h"
#include "slots/dataModel/slots/SlotsBetResponse.h"

namespace lumi {

const ClassInfo& NudgeOutcome::classInfo() {
    static const ClassInfo info = RecordClass<NudgeOutcome>("dataModel.slots.NudgeOutcome")
                                      .field("nudges", &NudgeOutcome::nudges)
                                      .field("outcomes", &NudgeOutcome::outcomes)
                                      .pkg("dataModel.slots")
                                      .build();
    return info;
}

double NudgeOutcome::payout() const {
    // An empty optional means not summed yet, so a step that won 0 is not summed again.
    if (!payout_) {
        double sum = 0;
        for (const auto& o : outcomes) {
            // Payouts of 10 x 2 and 5 x 1 beside a jackpot of 1000 give 25. Bonus results are
            // summed here too, while SlotsBetResponse keeps them in a total of their own.
            if (o && o->outcome != SlotsBetResponse::JACKPOT_OUTCOME) sum += o->payout * o->multiplier;
        }
        payout_ = sum;
    }
    return *payout_;
}

}  // namespace lumi
