/*
 * Registers one paytable row, so that its id, opaque hand, prizes and text are known to the record
 * system by name.
 */
#include "tables/dataModel/spec/VideoPokerPaytableEntry.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& VideoPokerPaytableEntry::classInfo() {
    using E = VideoPokerPaytableEntry;
    // There is no extends call, as the row derives straight from Record and is not a spec.
    static const ClassInfo info = RecordClass<E>("dataModel.spec.VideoPokerPaytableEntry")
                                      .field("id", &E::id)
                                      .field("hand", &E::hand)
                                      .field("pay", &E::pay)
                                      .field("desc", &E::desc)
                                      .build();
    return info;
}

}  // namespace lumi
