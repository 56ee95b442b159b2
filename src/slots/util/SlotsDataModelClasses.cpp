/*
 * Registers the script engine and the reel classes so that screen data can create them by name and
 * set their fields. Bases go in before the classes that extend them: the shared data models first,
 * then the reel engine, the drum reel and the multiple drum reel. One class name serves as the
 * mark that all of this has been done.
 */
#include "slots/util/SlotsDataModelClasses.h"

#include "core/record/ValueCodec.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/util/DataModelClasses.h"
#include "server/dataModel/IDataModel.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/util/DrumReel.h"
#include "slots/util/MultipleDrumReel.h"
#include "slots/util/ReelEngineClasses.h"

namespace lumi {

void registerSlotsDataModels(ReflectRegistry& registry) {
    registerDataModelClasses(registry);
    // This single lookup guards everything below it, so a registry that already has the script
    // engine under this name gets none of the reel classes from here.
    if (registry.findClass("dataModel.scriptEngine.ScriptEngine")) return;
    registry.add(ReflectClassBuilder<ScriptEngine>("dataModel.scriptEngine.ScriptEngine").group(kDataModels).extends<IDataModel>());
    registerReelEngineClass(registry);
    // The drum reel, made from a "reelEngine" entry; its settings and the base's by name.
    using D = DrumReel;
    // The delay list goes through ValueCodec in both directions, because it is a vector and has to
    // be converted to and from a Value.
    registry.add(ReflectClassBuilder<D>("util.DrumReel")
                     .group(kDataModels)
                     .extends<ReelEngine>()
                     .field("maxSpeed", &D::maxSpeed)
                     .field("anticipationSpeed", &D::anticipationSpeed)
                     .field("acceleration", &D::acceleration)
                     .field("deceleration", &D::deceleration)
                     .field("anticipationDeceleration", &D::anticipationDeceleration)
                     .field("cockbackAcceleration", &D::cockbackAcceleration)
                     .field("msAnticipationDelay", &D::msAnticipationDelay)
                     .property("msDelaysBeforeReelStarts",
                               [](const D& d) { return ValueCodec<std::vector<double>>::toValue(d.msDelaysBeforeReelStarts); },
                               [](D& d, Value v) { d.msDelaysBeforeReelStarts = ValueCodec<std::vector<double>>::fromValue(v); }));
    // The drum reel of machines whose reels stand apart; the drum reel's settings.
    registry.add(ReflectClassBuilder<MultipleDrumReel>("util.MultipleDrumReel").group(kDataModels).extends<DrumReel>());
}

}  // namespace lumi
