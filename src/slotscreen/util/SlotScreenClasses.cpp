/*
 * Adds the symbol streak player to two registries: with its data class for the record mapper, and
 * by name for reflection, where a lookup keeps a repeated call from adding it twice.
 */
#include "slotscreen/util/SlotScreenClasses.h"

#include "core/record/ClassRegistry.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "screen/util/DataModelClasses.h"
#include "slotscreen/ui/controls/SymbolStreakData.h"
#include "slotscreen/ui/controls/SymbolStreakPlayer.h"

namespace lumi {

void registerSlotScreenClasses(ClassRegistry& registry) { registry.add<SymbolStreakPlayer, SymbolStreakData>(); }

void registerSlotScreenDataModels(ReflectRegistry& registry) {
    // Runs before the check below, so it happens even when the player is already registered.
    registerDataModelClasses(registry);
    constexpr const char* kStreakPlayer = "ui.controls.SymbolStreakPlayer";
    if (registry.findClass(kStreakPlayer)) return;
    registry.add(ReflectClassBuilder<SymbolStreakPlayer>(kStreakPlayer).group(kDataModels).extends<IDataModel>());
}

}  // namespace lumi
