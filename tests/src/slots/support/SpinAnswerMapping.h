#pragma once

#include <memory>
#include <string_view>

#include "slots/dataModel/slots/SlotsBetResponse.h"
#include "slots/util/SlotsClasses.h"
#include "src/server/support/RecordMapping.h"
#include "src/server/support/RecordingConsoleLog.h"

namespace lumi::testing {

// A strict mapper over the server's and the slot engine's records, as the slots service maps
// spin answers, with the console the answers warn on.
class SpinAnswerMapping : public RecordMapping {
public:
    SpinAnswerMapping() { registerSlotsClasses(registry); }

    std::shared_ptr<SlotsBetResponse> answer(std::string_view text) { return build<SlotsBetResponse>(text); }

    // The console instance for as long as the fixture lives.
    RecordingConsoleLog console;
};

}  // namespace lumi::testing
