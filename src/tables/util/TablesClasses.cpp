#include "tables/util/TablesClasses.h"

#include "core/record/ClassRegistry.h"
#include "tables/dataModel/HandData.h"
#include "tables/dataModel/SeatData.h"
#include "tables/dataModel/TableData.h"
#include "tables/dataModel/TablePlayer.h"
#include "tables/dataModel/spec/TableSpec.h"

namespace lumi {

void registerTablesClasses(ClassRegistry& registry) {
    registry.add<TableSpec, TableData, SeatData, HandData, TablePlayer>();
}

}  // namespace lumi
