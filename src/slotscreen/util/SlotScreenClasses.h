#pragma once

namespace lumi {

class ClassRegistry;
class ReflectRegistry;

// The slot screen's records for the mapper: the symbol streak player "ui.controls.SymbolStreakPlayer"
// and its rule "ui.controls.SymbolStreakData". Adding them again changes nothing.
void registerSlotScreenClasses(ClassRegistry& registry);

// The symbol streak player in a screen registry's data-model group, so that a machine's "Data"
// resource builds it by "_type"; the marker interface it extends is added too.
void registerSlotScreenDataModels(ReflectRegistry& registry);

}  // namespace lumi
