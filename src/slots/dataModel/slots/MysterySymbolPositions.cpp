/*
 * Registers the two cell grids as one kind of MachineExtraInfo. They are separate fields and
 * nothing here checks that their sizes agree, so readers must check both before indexing.
 */
#include "slots/dataModel/slots/MysterySymbolPositions.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& MysterySymbolPositions::classInfo() {
    using I = MysterySymbolPositions;
    static const ClassInfo info = RecordClass<I>("dataModel.slots.MysterySymbolPositions")
                                      .extends<MachineExtraInfo>()
                                      .field("window", &I::window)
                                      .field("replaceLocations", &I::replaceLocations)
                                      .build();
    return info;
}

}  // namespace lumi
