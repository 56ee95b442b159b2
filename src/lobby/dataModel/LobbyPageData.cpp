/*
 * Describes a lobby page by its two mapped fields, the page type and the list of card records,
 * whose order is the slot order.
 */
#include "lobby/dataModel/LobbyPageData.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& LobbyPageData::classInfo() {
    static const ClassInfo info = RecordClass<LobbyPageData>("dataModel.LobbyPageData")
                                      .field("_type", &LobbyPageData::_type)
                                      .field("specs", &LobbyPageData::specs)
                                      .build();
    return info;
}

}  // namespace lumi
