#pragma once

namespace lumi {

class ReflectRegistry;

// Adds the slot engine's data models, which a machine screen's "Data" resource names by
// "_type", to a screen registry's data-model group: "dataModel.scriptEngine.ScriptEngine" (the
// reel script). The marker interface they extend is added too. Adding them again changes
// nothing.
void registerSlotsDataModels(ReflectRegistry& registry);

}  // namespace lumi
