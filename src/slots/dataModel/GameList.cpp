/*
 * Describes the game list's fields to the record system by name.
 */
#include "slots/dataModel/GameList.h"

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& GameList::classInfo() {
    using S = GameList;
    // Built on the first call and shared by later ones.
    static const ClassInfo info =
        RecordClass<S>("dataModel.GameList").field("age", &S::age).field("games", &S::games).build();
    return info;
}

}  // namespace lumi
