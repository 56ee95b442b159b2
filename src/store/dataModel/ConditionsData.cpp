/*
 * Maps the show conditions of a promotion to their record fields and answers two questions about
 * them: whether the last game allows a showing, and whether a trigger belongs to it.
 */
#include "store/dataModel/ConditionsData.h"

#include <algorithm>

#include "core/record/RecordClass.h"

namespace lumi {

const ClassInfo& ConditionsData::classInfo() {
    // The key "template" is a C++ keyword, so its member is called templateName.
    static const ClassInfo info = RecordClass<ConditionsData>("dataModel.ConditionsData")
                                      .field("includedSpecs", &ConditionsData::includedSpecs)
                                      .field("excludedSpecs", &ConditionsData::excludedSpecs)
                                      .field("productSpecs", &ConditionsData::productSpecs)
                                      .field("template", &ConditionsData::templateName)
                                      .field("layout", &ConditionsData::layout)
                                      .field("priority", &ConditionsData::priority)
                                      .field("clobber", &ConditionsData::clobber)
                                      .field("triggers", &ConditionsData::triggers)
                                      .field("showEvery", &ConditionsData::showEvery)
                                      .field("showDuration", &ConditionsData::showDuration)
                                      .build();
    return info;
}

namespace {

bool lists(const std::vector<double>& ids, double id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// The included list wins: with 3 in both lists and 3 as the last game, the result is true and the
// excluded list is not read. An empty included list lets nothing pass. Without a last game the
// result is false as soon as either list is set.
bool ConditionsData::passesSpecFilter(std::optional<double> lastGameSpecId) const {
    if (includedSpecs) return lastGameSpecId && lists(*includedSpecs, *lastGameSpecId);
    if (!excludedSpecs) return true;
    return lastGameSpecId && !lists(*excludedSpecs, *lastGameSpecId);
}

bool ConditionsData::hasTrigger(std::string_view trigger) const {
    // A promotion without a trigger list matches no trigger.
    return triggers && std::find(triggers->begin(), triggers->end(), trigger) != triggers->end();
}

}  // namespace lumi
