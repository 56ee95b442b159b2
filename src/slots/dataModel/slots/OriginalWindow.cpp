/*
 * Registers the record that carries the window from before the server's change, as a kind of
 * MachineExtraInfo with the single field `window`.
 */
#include "slots/dataModel/slots/OriginalWindow.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& OriginalWindow::classInfo() {
    using I = OriginalWindow;
    static const ClassInfo info = RecordClass<I>("dataModel.slots.OriginalWindow")
                                      .extends<MachineExtraInfo>()
                                      .field("window", &I::window)
                                      .build();
    return info;
}

}  // namespace lumi
