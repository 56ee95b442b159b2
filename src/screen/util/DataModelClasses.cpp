/*
 * Adds the marker interface to a registry once; a repeated call finds the name already there and
 * returns.
 */
#include "screen/util/DataModelClasses.h"

#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "server/dataModel/IDataModel.h"

namespace lumi {

void registerDataModelClasses(ReflectRegistry& registry) {
    if (registry.findClass("dataModel.IDataModel")) return;
    registry.add(ReflectClassBuilder<IDataModel>("dataModel.IDataModel").interface());
}

}  // namespace lumi
