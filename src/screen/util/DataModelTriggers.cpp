// Bindings and triggers: what setting a name fires, and how the two are recorded and removed.

#include <algorithm>

#include "core/record/Record.h"
#include "platform/display/DisplayObject.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/reflect/ReflectedObject.h"
#include "platform/value/Array.h"
#include "platform/value/Dictionary.h"
#include "platform/value/NumberText.h"
#include "platform/value/Object.h"
#include "screen/expression/EvalValues.h"
#include "screen/util/DataModel.h"
#include "screen/util/DataModelScope.h"

namespace lumi {
namespace {

// Casting to void gives the address of the complete object, so one control compares equal
// whichever base class the pointer came through.
const void* identityOfControl(const std::shared_ptr<DisplayObject>& control) {
    return dynamic_cast<const void*>(control.get());
}

}  // namespace

// --- firing ---------------------------------------------------------------------------------

void DataModel::fireBindings(std::string_view name) {
    auto it = nameBindings_.find(name);
    if (it == nameBindings_.end()) return;
    // A copy: a binding's write may set values that add or remove bindings.
    const std::vector<BindingInfo> bindings = it->second;
    // Each expression is evaluated just before its own write, so a later binding sees values that
    // an earlier one changed.
    for (const BindingInfo& b : bindings) assignField(b.target, b.fieldName, evaluate(Value(b.expression)));
}

// Calls the triggers filed under the name whose expression currently holds. An error from an
// expression, a callback or the parameter check ends the round, and the triggers after it are not
// called.
void DataModel::fireTriggers(std::string_view name) {
    auto it = triggers_.find(name);
    if (it == triggers_.end()) return;
    // The copy holds shared pointers, so a trigger stays alive for its turn even if a callback
    // removes it from the list.
    const TriggerList snapshot = it->second;
    const std::string key(name);
    for (const auto& trigger : snapshot) {
        // A trigger removed by an earlier one of this round is not called.
        auto live = triggers_.find(key);
        if (live == triggers_.end() || std::find(live->second.begin(), live->second.end(), trigger) == live->second.end())
            continue;
        const Value result = evaluate(Value(trigger->expression));
        // Only null, undefined and false hold a trigger back; a result of 0 or an empty text still
        // calls it.
        if (result.isNullish() || (result.isBoolean() && !*result.asBool())) continue;
        if (trigger->params && trigger->params->size() > 5) throw Error("Invalid number of trigger parameters.");
        if (!trigger->func) continue;
        if (trigger->params) trigger->func->call(*trigger->params);
        else trigger->func->call({});
    }
}

// Writes by the kind of target, in the order of the checks. A reflected object that refuses the
// value throws, while a record without a writable field of that name, or a target of no known
// kind, is left alone silently.
void DataModel::assignField(const Value& target, const Value& field, const Value& value) {
    const std::string name = EvalValues::toText(field);
    if (target.asHost<ReflectedObject>()) {
        ReflectResult result = registry_.setProperty(target, name, value);
        if (!result.ok()) throw Error(result.message());
        return;
    }
    if (auto record = target.asHost<Record>()) {
        for (const ClassInfo* cls = &record->reflectedClass(); cls; cls = cls->superclass())
            for (const FieldInfo& f : cls->ownFields())
                if (f.name == name && f.writable && !f.isStatic && f.set) return f.set(*record, value);
        return;
    }
    if (auto object = target.asObject()) return object->set(name, value);
    // A dictionary gets the field value itself as key, not its text.
    if (auto dictionary = target.asDictionary()) return dictionary->set(field, value);
    if (auto array = target.asArray()) {
        const double index = NumberText::parse(name);
        // Only whole indexes from 0 up to 9,999,999 are written. Index 3 on a list of two grows it
        // to four elements, while -1 and 1.5 are dropped. The range is checked before the cast,
        // because casting a double that does not fit is undefined.
        if (index >= 0 && index < 1e7 && index == static_cast<double>(static_cast<std::size_t>(index))) {
            const auto i = static_cast<std::size_t>(index);
            if (i >= array->dense.size()) array->dense.resize(i + 1);
            array->dense[i] = value;
        }
    }
}

// --- bindings -------------------------------------------------------------------------------

DataModel::ControlBindings* DataModel::controlEntry(const std::shared_ptr<DisplayObject>& control) {
    for (ControlBindings& entry : controlBindings_) {
        // Neither pointer ordering before the other means that both share the same owner, which
        // can be tested without locking the weak pointer. The returned entry lies inside the
        // vector, so adding or erasing entries invalidates it.
        if (!entry.control.owner_before(control) && !control.owner_before(entry.control) && !entry.control.expired())
            return &entry;
    }
    return nullptr;
}

// Removes the control in both of its roles: as the source that expressions read, and as the root
// under which their results are written. Other controls' entries stay but lose the bindings rooted
// here.
void DataModel::removeBindings(const std::shared_ptr<DisplayObject>& control) {
    if (!control) return;
    const void* identity = identityOfControl(control);
    std::erase_if(controlBindings_, [&](const ControlBindings& entry) {
        auto held = entry.control.lock();
        // Entries whose control no longer exists are dropped in the same pass.
        return !held || identityOfControl(held) == identity;
    });
    auto rootedHere = [&](const BindingInfo& b) { return EvalValues::identityOf(b.root) == identity; };
    for (auto& [key, list] : nameBindings_) std::erase_if(list, rootedHere);
    for (ControlBindings& entry : controlBindings_) std::erase_if(entry.bindings, rootedHere);
}

// A value that is a display object goes to the overload above. For other roots only the bindings
// written under them are removed, and a value without an identity removes nothing.
void DataModel::removeBindings(const Value& control) {
    if (auto display = registry_.cast<DisplayObject>(control)) return removeBindings(display);
    const void* identity = EvalValues::identityOf(control);
    if (!identity) return;
    auto rootedHere = [&](const BindingInfo& b) { return EvalValues::identityOf(b.root) == identity; };
    for (auto& [key, list] : nameBindings_) std::erase_if(list, rootedHere);
    for (ControlBindings& entry : controlBindings_) std::erase_if(entry.bindings, rootedHere);
}

// Triggers are kept; they go one by one through removeContextTrigger.
void DataModel::removeAllBindings() {
    nameBindings_.clear();
    controlBindings_.clear();
}

void DataModel::updateControlBindings() {
    // Collected before any write, because evaluating and assigning can add or remove entries in
    // controlBindings_ and would break a loop over it.
    std::vector<BindingInfo> all;
    for (const ControlBindings& entry : controlBindings_)
        if (!entry.control.expired()) all.insert(all.end(), entry.bindings.begin(), entry.bindings.end());
    for (const BindingInfo& b : all) assignField(b.target, b.fieldName, evaluate(Value(b.expression)));
}

// A living control counts even when its list has become empty, since removeBindings can empty a
// list without erasing the entry.
bool DataModel::hasControlBindings() const {
    for (const ControlBindings& entry : controlBindings_)
        if (!entry.control.expired()) return true;
    return false;
}

std::vector<BindingInfo> DataModel::bindingsUnder(std::string_view name) const {
    auto it = nameBindings_.find(name);
    return it == nameBindings_.end() ? std::vector<BindingInfo>{} : it->second;
}

std::vector<BindingInfo> DataModel::bindingsUnder(const std::shared_ptr<DisplayObject>& control) const {
    for (const ControlBindings& entry : controlBindings_)
        if (!entry.control.owner_before(control) && !control.owner_before(entry.control)) return entry.bindings;
    return {};
}

// --- triggers -------------------------------------------------------------------------------

bool DataModel::triggerRecorded(std::string_view expression, const FunctionValue* func) const {
    for (const auto& [key, list] : triggers_)
        for (const auto& t : list)
            if (t->func.get() == func && t->expression == expression) return true;
    return false;
}

// Evaluates the expression once with the trigger pending, so that record files it under the names
// it reads. The value is dropped and the callback is not called here. An expression that records
// no name leaves the trigger filed nowhere. Adding the same function and expression again changes
// nothing, so the first parameters stay.
void DataModel::addContextTrigger(std::string_view expression, const std::shared_ptr<const FunctionValue>& func,
                                  std::optional<std::vector<Value>> params) {
    if (triggerRecorded(expression, func.get())) return;
    auto trigger = std::make_shared<TriggerInfo>(TriggerInfo{func, std::string(expression), std::move(params)});
    const Restore<std::shared_ptr<TriggerInfo>> pending(pending_, trigger);
    // Even a lone reference «{x}» is read as a one-name expression here.
    evaluateExpression(expression);
}

// Takes the trigger out of each name's list. During a round fireTriggers looks in these lists
// again and so skips what was removed.
void DataModel::removeContextTrigger(std::string_view expression, const std::shared_ptr<const FunctionValue>& func) {
    for (auto& [key, list] : triggers_)
        std::erase_if(list, [&](const auto& t) { return t->func == func && t->expression == expression; });
}

std::size_t DataModel::triggerCountUnder(std::string_view name) const {
    auto it = triggers_.find(name);
    return it == triggers_.end() ? 0 : it->second.size();
}

}  // namespace lumi
