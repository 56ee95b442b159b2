/*
 * Fills two separate tables: one from which challenge records are built, and one from which
 * layouts create the challenge card. Neither function depends on the other having run.
 */
#include "lobby/util/ChallengeClasses.h"

#include "core/record/ClassRegistry.h"
#include "lobby/dataModel/challenges/ChipsChallenge.h"
#include "lobby/dataModel/challenges/ChipsFreeSpinsChallenge.h"
#include "lobby/dataModel/challenges/ChipsMysteryEventChallenge.h"
#include "lobby/dataModel/challenges/ChipsPickBonusChallenge.h"
#include "lobby/dataModel/challenges/CollectChallenge.h"
#include "lobby/dataModel/challenges/PaylineCollectChallenge.h"
#include "lobby/dataModel/challenges/FreeSpinsChallenge.h"
#include "lobby/dataModel/challenges/MysteryEventChallenge.h"
#include "lobby/dataModel/challenges/PickBonusChallenge.h"
#include "lobby/dataModel/challenges/PurchaseChallenge.h"
#include "lobby/dataModel/challenges/SpinChallenge.h"
#include "lobby/dataModel/challenges/TournamentEntryChallenge.h"
#include "lobby/dataModel/challenges/TournamentPlaceChallenge.h"
#include "lobby/dataModel/challenges/WagerChallenge.h"
#include "lobby/dataModel/challenges/WinChallenge.h"
#include "lobby/ui/controls/ChallengeDisplayContainer.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"

namespace lumi {

void registerChallengeClasses(ClassRegistry& registry) {
    // A new kind of challenge has to be added to one of these two lists, or this function leaves
    // its "_type" unknown to the table. The split into eight and seven carries no meaning.
    registry.add<ChipsChallenge, ChipsFreeSpinsChallenge, ChipsMysteryEventChallenge, ChipsPickBonusChallenge, CollectChallenge, PaylineCollectChallenge, FreeSpinsChallenge, MysteryEventChallenge>();
    registry.add<PickBonusChallenge, PurchaseChallenge, SpinChallenge, TournamentEntryChallenge, TournamentPlaceChallenge, WagerChallenge, WinChallenge>();
}

void registerChallengeElements(ReflectRegistry& registry) {
    // The class name is the key, so a second call stops here before a second description is built.
    if (registry.findClass(ChallengeDisplayContainer::CLASS_NAME)) return;
    // The card is created without arguments; its specs and player arrive later through inject, and
    // its icons through setAssetMediator.
    registry.add(ReflectClassBuilder<ChallengeDisplayContainer>(ChallengeDisplayContainer::CLASS_NAME)
                     .group(kLayoutElements)
                     .extends<LayoutGroup>()
                     .constructor<>());
}

}  // namespace lumi
