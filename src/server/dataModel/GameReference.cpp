/*
 * Pairs three text keys with the members that identify a game. The constructor takes the game id
 * before the spec id, the reverse of the order here; both are uint32_t, so a swap still compiles.
 */
#include "server/dataModel/GameReference.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& GameReference::classInfo() {
    static const ClassInfo info = RecordClass<GameReference>("dataModel.GameReference")
                                      .field("gameSpecClass", &GameReference::gameSpecClass)
                                      .field("gameSpecId", &GameReference::gameSpecId)
                                      .field("gameId", &GameReference::gameId)
                                      .build();
    return info;
}

}  // namespace lumi
