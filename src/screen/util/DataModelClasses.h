#pragma once

#include "platform/reflect/ReflectGroup.h"

namespace lumi {

class ReflectRegistry;

// The classes that a screen's "Data" resource may name by "_type": only these can be built
// from it, so downloaded data never constructs anything else.
inline constexpr ReflectGroup kDataModels{"dataModels"};

// Registers the marker interface "dataModel.IDataModel" (described only), which every class
// of the data-model group extends so that its objects can be read by name. The classes
// themselves are registered by their own libraries:
//
//   registry.add(ReflectClassBuilder<ReelEngine>("util.ReelEngine").group(kDataModels)
//                    .extends<IDataModel>().field("numReels", &ReelEngine::numReels) ...);
//
// and described for the object mapper (RecordClass, ClassRegistry) under the same name.
void registerDataModelClasses(ReflectRegistry& registry);

}  // namespace lumi
