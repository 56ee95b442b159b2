#include "tables/util/TablesClasses.h"

#include "core/record/ClassRegistry.h"
#include "tables/dataModel/DealResponse.h"
#include "tables/dataModel/DrawResponse.h"
#include "tables/dataModel/DrinksData.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/TablePlayer.h"
#include "tables/dataModel/spec/TableSpec.h"
#include "tables/dataModel/spec/VideoPokerPaytableEntry.h"
#include "tables/dataModel/spec/VideoPokerSpec.h"
#include "tables/util/TableActionClasses.h"

namespace lumi {

void registerTablesClasses(ClassRegistry& registry) {
    registry.add<TableSpec, TableData, SeatData, HandData, TablePlayer, VideoPokerSpec, VideoPokerPaytableEntry, DealResponse,
                 DrawResponse, DrinksData>();
    registerTableActionClasses(registry);
}

}  // namespace lumi
