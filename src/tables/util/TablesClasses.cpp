/*
 * Gathers the card tables' record types into one registry, as the single call that covers specs,
 * snapshot data, deal and draw answers, scenarios and actions. Two lists are added here and the
 * third is left to registerTableActionClasses, with the same registry passed through.
 */
#include "tables/util/TablesClasses.h"

#include "core/record/ClassRegistry.h"
#include "tables/dataModel/DealResponse.h"
#include "tables/dataModel/DrawResponse.h"
#include "tables/dataModel/DrinksData.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/TablePlayer.h"
#include "tables/dataModel/spec/DoubleDownScenario.h"
#include "tables/dataModel/spec/FlushScenario.h"
#include "tables/dataModel/spec/HandScenario.h"
#include "tables/dataModel/spec/HitScenario.h"
#include "tables/dataModel/spec/LossesInARowScenario.h"
#include "tables/dataModel/spec/ManyCardWinScenario.h"
#include "tables/dataModel/spec/OfAKindScenario.h"
#include "tables/dataModel/spec/Scenario.h"
#include "tables/dataModel/spec/StraightScenario.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/dataModel/spec/WinsInARowScenario.h"
#include "tables/dataModel/spec/VideoPokerPaytableEntry.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/util/TableActionClasses.h"

namespace lumi {

void registerTablesClasses(ClassRegistry& registry) {
    registry.add<TableSpec, TableData, SeatData, HandData, TablePlayer, VideoPokerSpec, VideoPokerPaytableEntry, DealResponse,
                 DrawResponse, DrinksData>();
    // The challenge scenarios, which the static data holds among the specs.
    registry.add<Scenario, HandScenario, DoubleDownScenario, HitScenario, FlushScenario, StraightScenario, OfAKindScenario,
                 ManyCardWinScenario, WinsInARowScenario, LossesInARowScenario>();
    // The actions keep their own function so that they can also be registered alone. Leaving out
    // this call would drop all of them from a registry filled here, while the records above would
    // still be added.
    registerTableActionClasses(registry);
}

}  // namespace lumi
