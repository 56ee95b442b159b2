#include "slots/util/SlotsDataModelClasses.h"

#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/util/DataModelClasses.h"
#include "server/dataModel/IDataModel.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/util/ReelEngineClasses.h"

namespace lumi {

void registerSlotsDataModels(ReflectRegistry& registry) {
    registerDataModelClasses(registry);
    if (registry.findClass("dataModel.scriptEngine.ScriptEngine")) return;
    registry.add(ReflectClassBuilder<ScriptEngine>("dataModel.scriptEngine.ScriptEngine").group(kDataModels).extends<IDataModel>());
    registerReelEngineClass(registry);
}

}  // namespace lumi
