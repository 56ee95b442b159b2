/*
 * Registers the fields of a video poker machine on top of BaseSpec and offers a test of whether a
 * spec id belongs to such a machine. The test goes through the game's spec lookup and not through
 * the field list.
 */
#include "tables/dataModel/spec/VideoPokerSpec.h"

#include "core/record/RecordClass.h"
#include "server/dataModel/spec/IGameSpecs.h"

namespace lumi {

const ClassInfo& VideoPokerSpec::classInfo() {
    using S = VideoPokerSpec;
    // Here theme and themeName are two plain fields, each set on its own, whereas TableSpec
    // derives both from one text.
    static const ClassInfo info = RecordClass<S>("dataModel.spec.VideoPokerSpec")
                                      .extends<BaseSpec>()
                                      .field("theme", &S::theme)
                                      .field("themeName", &S::themeName)
                                      .field("themeType", &S::themeType)
                                      .field("minLevel", &S::minLevel)
                                      .field("jokerCount", &S::jokerCount)
                                      .field("deucesWild", &S::deucesWild)
                                      .field("paytable", &S::paytable)
                                      .field("bigWinThreshold", &S::bigWinThreshold)
                                      .field("payoutFrameLayout", &S::payoutFrameLayout)
                                      .field("bigWinFeedId", &S::bigWinFeedId)
                                      .field("currency", &S::currency)
                                      .field("progressiveContributionRatio", &S::progressiveContributionRatio)
                                      .field("progressiveInitialAmount", &S::progressiveInitialAmount)
                                      .field("validLineBetsByLevel", &S::validLineBetsByLevel)
                                      .build();
    return info;
}

// Tells whether the given id leads to a video poker spec in the given specs; the caller gets the
// answer only, not the spec.
bool VideoPokerSpec::isVideoPokerSpec(IGameSpecs& specs, int32_t specId) {
    // The lookup takes the short type name, not the full "dataModel.spec.VideoPokerSpec"
    // registered above. A null result means no, so an id without such a spec gives false.
    return specs.getSpecAs<VideoPokerSpec>("VideoPokerSpec", specId) != nullptr;
}

}  // namespace lumi
