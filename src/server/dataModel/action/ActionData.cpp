/*
 * Gives actions their default name, their log text and their order. Timestamp and priority are one
 * stored value, so setting either through the class description changes both. compareTo orders by
 * that value and uses the revision only to break ties.
 */
#include "server/dataModel/action/ActionData.h"

#include "core/record/RecordClass.h"

namespace lumi {
namespace {

// Lower-cases ASCII letters only; the bytes of other UTF-8 characters pass unchanged, so the
// text stays valid.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

const ClassInfo& ActionData::classInfo() {
    static const ClassInfo info = RecordClass<ActionData>("dataModel.action.ActionData")
                                      .field("timestamp", &ActionData::timestamp)
                                      .field("revision", &ActionData::revision)
                                      .field("round", &ActionData::round)
                                      .field("requestNumber", &ActionData::requestNumber)
                                      .readOnly("action", &ActionData::action)
                                      .readOnly("params", &ActionData::params)
                                      .readOnly("timeOut", &ActionData::timeOut)
                                      .readOnly("timestampAsNumber", &ActionData::timestampAsNumber)
                                      .accessor("priority", &ActionData::priority, &ActionData::setPriority)
                                      .build();
    return info;
}

std::string ActionData::action() const {
    return reflectedClass().shortName() + " r" + std::to_string(revision) + " ";
}

// With revision 5 and no parameters, a plain ActionData gives "ActionData r5 ()": the space before
// the bracket comes from the base `action`, so an overriding name has it only if it brings its
// own.
std::string ActionData::toString() const { return action() + "(" + lowerCase(params()) + ")"; }

// The smaller priority comes first: 1000 against 2000 gives 1. When the two are equal, or one is
// NaN and both tests fail, actions are compared by revision, and anything that is no ActionData
// counts as equal.
int32_t ActionData::compareTo(const Prioritizable& other) const {
    const auto* otherAction = dynamic_cast<const ActionData*>(&other);
    const double mine = priority(), theirs = other.priority();
    if (mine < theirs) return 1;
    if (mine > theirs) return -1;
    if (!otherAction) return 0;
    if (revision < otherAction->revision) return 1;
    if (revision > otherAction->revision) return -1;
    return 0;
}

}  // namespace lumi
