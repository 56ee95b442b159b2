/*
 * Lets expressions call the data model by name. callMember wraps the model, checks the name
 * against a table built on first use, and has the registry call the matching lambda, which turns
 * loose arguments into the model's own types. An error thrown inside an operation takes a second
 * path: keep stores it in the model's operationError_, and callMember rethrows it from there in
 * place of the registry's message.
 */
#include "screen/util/DataModelOperations.h"

#include <optional>
#include <string>
#include <vector>

#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "screen/util/DataModel.h"
#include "server/dataModel/IDataModel.h"

namespace lumi {
namespace {

constexpr std::string_view kClassName = "screen.util.DataModel";

// Throws for anything but a function, so the two trigger operations never hand the model a null
// callback.
std::shared_ptr<const FunctionValue> callbackOf(const Value& v) {
    auto f = v.asHost<FunctionValue>();
    if (!f) throw Error("The trigger's callback is no function", 0, "TypeError");
    return f;
}

// A missing or nullish value means no parameters; any other value must be an array. The elements
// are copied out, so later changes to the array's length or slots do not reach the trigger.
std::optional<std::vector<Value>> listOf(const std::optional<Value>& v) {
    if (!v || v->isNullish()) return std::nullopt;
    auto array = v->asArray();
    if (!array) throw Error("The trigger's params are no list", 0, "TypeError");
    std::vector<Value> out;
    for (std::size_t i = 0; i < array->size(); ++i) out.push_back(array->at(i));
    return out;
}

// Fills a fresh object, so keys an expression adds or replaces there leave the model's own map as
// it was. A null map gives an empty object.
Value snapshot(const std::shared_ptr<ContextMap>& map) {
    auto object = Object::make();
    if (map)
        for (const auto& [k, v] : *map) object->set(k, v);
    return Value(object);
}

// The result is never null: a value that is no object gives an empty map.
std::shared_ptr<ContextMap> mapOf(const Value& v) {
    auto map = std::make_shared<ContextMap>();
    if (auto object = v.asObject())
        for (const auto& [k, value] : object->members()) (*map)[k.str()] = value;
    return map;
}

}  // namespace

// An operation that keeps the error it raises in the model, so that the caller of the
// expression gets that error itself rather than the registry's report of it.
template <typename R, typename... A>
auto DataModelOperations::keep(R (*f)(DataModel&, A...)) {
    return [f](DataModel& m, A... args) -> R {
        try {
            return f(m, std::move(args)...);
        } catch (...) {
            // Stored before the rethrow, because the failed result that callMember gets back is
            // read only for its message, not for the exception itself.
            m.operationError_ = std::current_exception();
            throw;
        }
    };
}

const ReflectRegistry& DataModelOperations::registry() {
    // Allocated once and never deleted, so no destructor takes the table away at exit while other
    // static objects may still use it.
    static const ReflectRegistry* instance = [] {
        auto* r = new ReflectRegistry();
        using M = DataModel;
        // The unary plus turns each lambda into a plain function pointer. keep needs that to
        // deduce its result and argument types; a lambda object would not match its parameter.
        r->add(ReflectClassBuilder<M>(std::string(kClassName))
                   .operation("initialize", keep(+[](M& m, std::optional<Value> c) { m.initialize(c.value_or(Value())); }))
                   .operation("initializeContext", keep(+[](M& m) { m.initializeContext(); }))
                   .operation("setContextValue", keep(+[](M& m, std::string name, Value v, std::optional<bool> force) {
                                  return m.setContextValue(name, v, force.value_or(false));
                              }))
                   .operation("setContextValues", keep(+[](M& m, Value values) { m.setContextValues(values); }))
                   .operation("getContextValue", keep(+[](M& m, std::string name) { return m.getContextValue(name); }))
                   .operation("broadcastContextValue", keep(+[](M& m, std::string name) { m.broadcastContextValue(name); }))
                   .operation("setVariable", keep(+[](M& m, std::string name, Value v) { return m.setVariable(name, v); }))
                   .operation("getVariables", keep(+[](M& m) { return snapshot(m.getVariables()); }))
                   .operation("setContextTags", keep(+[](M& m, Value tags) {
                                  // Tags that are no array reach the model as nullopt, while an
                                  // empty array arrives as an empty list.
                                  std::optional<std::vector<std::string>> list;
                                  if (auto array = tags.asArray()) {
                                      list.emplace();
                                      for (std::size_t i = 0; i < array->size(); ++i)
                                          list->push_back(Coercion::toText(array->at(i)));
                                  }
                                  m.setContextTags(std::move(list));
                              }))
                   .operation("lookup", keep(+[](M& m, std::string name) { return m.lookup(name); }))
                   .operation("evaluate", keep(+[](M& m, Value v) { return m.evaluate(v); }))
                   .operation("getDataModel", keep(+[](M& m, std::string id) {
                                  auto model = m.getDataModel(id);
                                  return model ? Value(std::dynamic_pointer_cast<HostObject>(model)) : Value::null();
                              }))
                   .operation("createDataModels", keep(+[](M& m, Value data) { m.createDataModels(data); }))
                   .operation("addContextTrigger", keep(+[](M& m, std::string expression, Value func, std::optional<Value> params) {
                                  m.addContextTrigger(expression, callbackOf(func), listOf(params));
                              }))
                   .operation("removeContextTrigger", keep(+[](M& m, std::string expression, Value func) {
                                  m.removeContextTrigger(expression, callbackOf(func));
                              }))
                   .operation("contextSubstitution", keep(+[](M& m, std::string text, Value values) { return m.contextSubstitution(text, mapOf(values)); }))
                   .operation("getControlGroupIndex", keep(+[](M& m, Value control) { return m.getControlGroupIndex(control); }))
                   .operation("hasControlBindings", keep(+[](M& m) { return m.hasControlBindings(); }))
                   .operation("updateControlBindings", keep(+[](M& m) { m.updateControlBindings(); }))
                   .operation("removeBindings", keep(+[](M& m, Value control) { m.removeBindings(control); }))
                   .operation("removeAllBindings", keep(+[](M& m) { m.removeAllBindings(); })));
        return r;
    }();
    return *instance;
}

bool DataModelOperations::isMember(std::string_view name) {
    // These two count as members but are not in the table, so callMember returns nullopt for them.
    if (name == "context" || name == "serialization") return true;
    const ReflectClass* cls = registry().findClass(kClassName);
    for (const ReflectOperation& op : cls->ownOperations())
        if (op.name == name) return true;
    return false;
}

// --- the data model as an expression's context ----------------------------------------------

bool DataModel::hasMember(std::string_view name) const { return DataModelOperations::isMember(name); }

// An empty result means the table has no such operation, which is different from an operation that
// ran and returned undefined. Failures never come back as a value: they are thrown.
std::optional<Value> DataModel::callMember(std::string_view name, std::span<const Value> args) {
    const ReflectRegistry& table = DataModelOperations::registry();
    // The model is reached for the time of the call only; the registry keeps no hold on it.
    ReflectResult self = table.wrap(std::shared_ptr<DataModel>(std::shared_ptr<void>(), this));
    if (!table.hasOperation(self.value(), name)) return std::nullopt;
    // Cleared first, so that a failure of the registry's own is not reported with an error left
    // over from another call.
    operationError_ = nullptr;
    ReflectResult result = table.callOperation(self.value(), name, args);
    if (result.ok()) return result.value();
    // The exchange empties the slot before the rethrow. When calls are nested, the error passes
    // through the outer operation's keep on its way out and is stored again there, so the outer
    // callMember finds it too.
    if (std::exception_ptr error = std::exchange(operationError_, nullptr)) std::rethrow_exception(error);
    // Reached when the call failed but no operation threw, so the registry's message is all there
    // is to report.
    throw Error(result.message(), 0, "ArgumentError");
}

}  // namespace lumi
