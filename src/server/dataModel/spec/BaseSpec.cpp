/*
 * Holds a spec's id and minimum client version and announces their changes. Both setters skip an
 * equal value, build the event from the old and new values, store the new one and only then
 * dispatch, so a listener that reads the spec sees the new value.
 */
#include "server/dataModel/spec/BaseSpec.h"

#include "core/record/RecordClass.h"
#include "platform/event/PropertyChangeEvent.h"

namespace lumi {
namespace {

Value optionalText(const std::optional<std::string>& text) { return text ? Value(*text) : Value::null(); }

}  // namespace

const ClassInfo& BaseSpec::classInfo() {
    static const ClassInfo info = RecordClass<BaseSpec>("dataModel.spec.BaseSpec")
                                      .accessor("id", &BaseSpec::id, &BaseSpec::setId)
                                      .accessor("minimumClientVersion", &BaseSpec::minimumClientVersion,
                                                &BaseSpec::setMinimumClientVersion)
                                      .build();
    return info;
}

void BaseSpec::setId(int32_t id) {
    if (id == id_) return;
    PropertyChangeEvent change("id", Value(id_), Value(id));
    id_ = id;
    dispatchEvent(change);
}

void BaseSpec::setMinimumClientVersion(std::optional<std::string> version) {
    if (version == minimumClientVersion_) return;
    // Has to come before the move below, which takes the text out of `version`.
    PropertyChangeEvent change("minimumClientVersion", optionalText(minimumClientVersion_), optionalText(version));
    minimumClientVersion_ = std::move(version);
    dispatchEvent(change);
}

}  // namespace lumi
