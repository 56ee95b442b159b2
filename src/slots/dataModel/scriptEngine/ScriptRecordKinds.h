#pragma once

#include <string_view>
#include <vector>

#include "platform/value/Value.h"

namespace lumi {

class ClassInfo;

// The classes of the reel script, and the pickers through which a script's records get their
// class: the last segment of the data's "_type" names a script class, and a name the client
// does not know (or a class of another kind than the place takes) gives the base of the place,
// so that the rest of the script is still built.
class ScriptRecordKinds {
public:
    // Every record class of the script, the engine included.
    static const std::vector<const ClassInfo*>& all();

    // The script class of that short name that is the base or derives from it; else the base.
    static const ClassInfo* kindOf(const Value& data, const ClassInfo& base);

    // Element pickers for list fields, and the field picker for a rule's condition.
    static const ClassInfo* actionKind(const Value& element);
    static const ClassInfo* eventKind(const Value& element);
    static const ClassInfo* conditionKind(const Value& element);
    static const ClassInfo* ruleKind(const Value& element);
    static const ClassInfo* conditionFieldKind(const Value& parent, std::string_view fieldName);
};

}  // namespace lumi
