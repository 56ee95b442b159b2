/*
 * Chooses the record class used to build each piece of reel script data. The list in all() holds
 * the classes that can be found by name, kindOf() picks one that suits a given base, and the small
 * pickers only fix that base for actions, events, conditions and rules. No picker returns null,
 * because whatever can't be matched gets the base of its place. A new script class needs an entry
 * in the list here, or data that names it is built as the base.
 */
#include "slots/dataModel/scriptEngine/ScriptRecordKinds.h"

#include "core/record/ClassInfo.h"
#include "core/record/Record.h"
#include "slots/dataModel/scriptEngine/SEAction.h"
#include "slots/dataModel/scriptEngine/SEAllReelsStoppedEvent.h"
#include "slots/dataModel/scriptEngine/SEAnimateInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SEAnimateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEAnimateVisibleSymbolByNameAction.h"
#include "slots/dataModel/scriptEngine/SEClearInstantiatedStyles.h"
#include "slots/dataModel/scriptEngine/SECondition.h"
#include "slots/dataModel/scriptEngine/SEContextValueCondition.h"
#include "slots/dataModel/scriptEngine/SEEvent.h"
#include "slots/dataModel/scriptEngine/SEFinishAction.h"
#include "slots/dataModel/scriptEngine/SEHideAllSymbolsOnReelAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateStyleAction.h"
#include "slots/dataModel/scriptEngine/SEInstantiateSymbolAction.h"
#include "slots/dataModel/scriptEngine/SEKeepReelsSpinningAction.h"
#include "slots/dataModel/scriptEngine/SELetReelsStopAction.h"
#include "slots/dataModel/scriptEngine/SEModifyControlAction.h"
#include "slots/dataModel/scriptEngine/SENullAction.h"
#include "slots/dataModel/scriptEngine/SEPairCheckCondition.h"
#include "slots/dataModel/scriptEngine/SEPairNotMatchedCondition.h"
#include "slots/dataModel/scriptEngine/SEPauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPaylineOverlayAction.h"
#include "slots/dataModel/scriptEngine/SEPaylinesWithSymbolCountCondition.h"
#include "slots/dataModel/scriptEngine/SEPaylinesWithoutSymbolCountCondition.h"
#include "slots/dataModel/scriptEngine/SEPlayAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEPlayMusicAction.h"
#include "slots/dataModel/scriptEngine/SEPlayScriptingAnimationAction.h"
#include "slots/dataModel/scriptEngine/SEPlaySoundAction.h"
#include "slots/dataModel/scriptEngine/SEReelHasNudgeCondition.h"
#include "slots/dataModel/scriptEngine/SEReelMatchAction.h"
#include "slots/dataModel/scriptEngine/SEReelSetCondition.h"
#include "slots/dataModel/scriptEngine/SEReelStoppedEvent.h"
#include "slots/dataModel/scriptEngine/SEReelsStartedEvent.h"
#include "slots/dataModel/scriptEngine/SEReplaceVisibleSymbolAction.h"
#include "slots/dataModel/scriptEngine/SERule.h"
#include "slots/dataModel/scriptEngine/SESetContextValueAction.h"
#include "slots/dataModel/scriptEngine/SEStickyWildAction.h"
#include "slots/dataModel/scriptEngine/SEStopMusicAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundByIdAction.h"
#include "slots/dataModel/scriptEngine/SEStopSoundCollectionAction.h"
#include "slots/dataModel/scriptEngine/SESymbolAtAnyCondition.h"
#include "slots/dataModel/scriptEngine/SESymbolAtCondition.h"
#include "slots/dataModel/scriptEngine/SESymbolHitEvent.h"
#include "slots/dataModel/scriptEngine/SESymbolStoppedEvent.h"
#include "slots/dataModel/scriptEngine/SETrueCondition.h"
#include "slots/dataModel/scriptEngine/SEUnpauseMusicAction.h"
#include "slots/dataModel/scriptEngine/SEWildExpandAction.h"
#include "slots/dataModel/scriptEngine/ScriptEngine.h"
#include "slots/util/RecordKinds.h"

namespace lumi {

const std::vector<const ClassInfo*>& ScriptRecordKinds::all() {
    // Filled on the first call and then shared by all callers, so the classInfo() calls run only
    // once the list is asked for. The order would matter only if two entries had the same short
    // name, since kindOf() stops at the first hit.
    static const std::vector<const ClassInfo*> classes = {
        &SEAction::classInfo(),
        &SEAllReelsStoppedEvent::classInfo(),
        &SEAnimateInstantiatedStyles::classInfo(),
        &SEAnimateSymbolAction::classInfo(),
        &SEAnimateVisibleSymbolByNameAction::classInfo(),
        &SEClearInstantiatedStyles::classInfo(),
        &SECondition::classInfo(),
        &SEContextValueCondition::classInfo(),
        &SEEvent::classInfo(),
        &SEFinishAction::classInfo(),
        &SEHideAllSymbolsOnReelAction::classInfo(),
        &SEInstantiateStyleAction::classInfo(),
        &SEInstantiateSymbolAction::classInfo(),
        &SEKeepReelsSpinningAction::classInfo(),
        &SELetReelsStopAction::classInfo(),
        &SEModifyControlAction::classInfo(),
        &SENullAction::classInfo(),
        &SEPairCheckCondition::classInfo(),
        &SEPairNotMatchedCondition::classInfo(),
        &SEPauseMusicAction::classInfo(),
        &SEPaylineOverlayAction::classInfo(),
        &SEPaylinesWithSymbolCountCondition::classInfo(),
        &SEPaylinesWithoutSymbolCountCondition::classInfo(),
        &SEPlayAnimationAction::classInfo(),
        &SEPlayMusicAction::classInfo(),
        &SEPlayScriptingAnimationAction::classInfo(),
        &SEPlaySoundAction::classInfo(),
        &SEReelHasNudgeCondition::classInfo(),
        &SEReelMatchAction::classInfo(),
        &SEReelSetCondition::classInfo(),
        &SEReelStoppedEvent::classInfo(),
        &SEReelsStartedEvent::classInfo(),
        &SEReplaceVisibleSymbolAction::classInfo(),
        &SERule::classInfo(),
        &SESetContextValueAction::classInfo(),
        &SEStickyWildAction::classInfo(),
        &SEStopMusicAction::classInfo(),
        &SEStopSoundByIdAction::classInfo(),
        &SEStopSoundCollectionAction::classInfo(),
        &SESymbolAtAnyCondition::classInfo(),
        &SESymbolAtCondition::classInfo(),
        &SESymbolHitEvent::classInfo(),
        &SESymbolStoppedEvent::classInfo(),
        &SETrueCondition::classInfo(),
        &SEUnpauseMusicAction::classInfo(),
        &SEWildExpandAction::classInfo(),
        &ScriptEngine::classInfo(),
    };
    return classes;
}

// Tries the class the data already carries, then the type name in the data, then gives the base. A
// typed record whose class doesn't fit the base isn't refused at once: it goes on to the lookup by
// name like untyped data. The returned pointer is either an entry of all(), the record's own class
// or the address of the base argument, so the base must outlive the use of the result.
const ClassInfo* ScriptRecordKinds::kindOf(const Value& data, const ClassInfo& base) {
    // A record copied from a typed one keeps its class.
    if (const auto record = data.asHost<Record>(); record && record->reflectedClass().isSubtypeOf(base))
        return &record->reflectedClass();
    // The full name stays in a local because the short name is only a view, and a view into a
    // temporary string would dangle during the loop below.
    const std::string type = RecordKinds::typeNameOf(data);
    const std::string_view shortName = RecordKinds::lastSegment(type);
    // The first entry with the same short name settles the answer, even when it is of the wrong
    // kind. For example, a type name ending in ".SERule" in the place of an action finds SERule,
    // and unless that derives from SEAction the result is SEAction. The comparison is exact, so a
    // difference in case counts as an unknown name.
    for (const ClassInfo* kind : all())
        if (kind->shortName() == shortName) return kind->isSubtypeOf(base) ? kind : &base;
    return &base;
}

// These pickers take only the element, so that each can be used where a list field needs a class
// for one entry; the base they pass is also their fallback.
const ClassInfo* ScriptRecordKinds::actionKind(const Value& element) { return kindOf(element, SEAction::classInfo()); }
const ClassInfo* ScriptRecordKinds::eventKind(const Value& element) { return kindOf(element, SEEvent::classInfo()); }
const ClassInfo* ScriptRecordKinds::conditionKind(const Value& element) {
    return kindOf(element, SECondition::classInfo());
}
const ClassInfo* ScriptRecordKinds::ruleKind(const Value& element) { return kindOf(element, SERule::classInfo()); }

// Here the argument is the data of the record that holds the condition, not the condition itself,
// so the field's data is fetched first and then judged like a list element.
const ClassInfo* ScriptRecordKinds::conditionFieldKind(const Value& parent, std::string_view fieldName) {
    return conditionKind(RecordKinds::fieldDataOf(parent, fieldName));
}

}  // namespace lumi
