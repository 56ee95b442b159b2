/*
 * Builds the text for collecting a reel symbol from the goal and the symbol's title in the
 * machine's spec, and registers the symbol's name as a record field. Without a spec the text is
 * empty.
 */
#include "lobby/dataModel/challenges/CollectChallenge.h"

#include "core/record/RecordClass.h"
#include "lobby/dataModel/challenges/ChallengeTexts.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"

namespace lumi {

const ClassInfo& CollectChallenge::classInfo() {
    static const ClassInfo info = RecordClass<CollectChallenge>("dataModel.challenges.CollectChallenge")
                                      .extends<Challenge>()
                                      .field("symbolName", &CollectChallenge::symbolName)
                                      .build();
    return info;
}

std::string CollectChallenge::buildDetails(bool /*isPMX*/) const {
    const auto spec = ChallengeTexts::machine(*this);
    if (!spec) return {};
    // The raw name stays when the spec lists no such symbol.
    std::string title = symbolName;
    for (const auto& symbol : spec->symbols) {
        // The null test guards the read of the name after it.
        if (!symbol || symbol->name != symbolName) continue;
        // A symbol without a title goes by its name.
        if (!symbol->title.empty()) title = symbol->title;
        // The first symbol of that name decides, even if its own title is empty.
        break;
    }
    return "Collect " + ChallengeTexts::number(goalValue) + " " + title + " symbol" + ChallengeTexts::plural(*this, "s");
}

std::string CollectChallenge::getIconName() const { return ChallengeTexts::icon(*this, ChallengeTexts::SEVEN_ICON); }

}  // namespace lumi
