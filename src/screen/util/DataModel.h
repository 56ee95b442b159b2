#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/record/FunctionValue.h"
#include "platform/value/Value.h"
#include "screen/expression/ExpressionEvaluator.h"
#include "screen/expression/IEvalContext.h"
#include "screen/expression/IEvalLookup.h"
#include "screen/util/BindingInfo.h"
#include "screen/util/IEvaluator.h"
#include "screen/util/TriggerInfo.h"
#include "server/serialization/Serialization.h"

namespace lumi {

class DisplayObject;
class IDataModel;
class ITargetResolver;
class ReflectRegistry;

// A screen's data context. It holds the screen's named values, evaluates what layouts,
// animations, reel scripts and mediators hand it (references «{name}», expressions «(...)»,
// bound expressions «@(...)», percentages «N%»), gives the names inside expressions their
// values, keeps bindings (a field that follows an expression) and triggers (a callback that
// runs when a value it depends on is set), and builds the screen's data models from its
// "Data" resource.
//
// Names: a value stored as «{x}» or as "x" is one variable, kept under both forms in two live
// maps (braced and plain). References find a variable under either form; getContextValue and
// the keys of triggers and bindings take the text exactly as written.
//
// The view owns its data model and passes itself as the target resolver (none is allowed);
// the registry, which must outlive the model, reads controls and data models by name and
// knows the data-model classes. Expression errors reach the caller of evaluate,
// setContextValue, broadcastContextValue and addContextTrigger; afterwards no bound expression
// is in progress and no trigger is pending.
class DataModel : public IEvaluator, public IEvalLookup, public IEvalContext {
public:
    // How deep setting values may nest through triggers and bindings before it is refused.
    static constexpr std::size_t kMaxFiringDepth = 256;

    DataModel(ITargetResolver* view, const ReflectRegistry& registry);
    ~DataModel() override;
    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    // Copies every member of a plain object (none: nothing) into the plain map under its key
    // as written and into the braced map under the braced key, without substitution and
    // without firing anything; existing values stay.
    void initialize(const Value& context = {});
    // Both value maps replaced by empty ones.
    void initializeContext();

    // Stores the value (a text substituted first) under both forms of the name; when it
    // differs from the old value by loose equality, or when forced, fires the bindings and
    // then the triggers recorded under the name as written. Returns the value stored.
    Value setContextValue(std::string_view name, const Value& value, bool bAlwaysAllowChecks = false);
    // setContextValue of each member of a plain object, not forced.
    void setContextValues(const Value& values);
    Value setVariable(std::string_view name, const Value& value) override;
    // The plain map's value of the name as written; absent when missing (or, with tags set,
    // whether the name is a tag).
    Value getContextValue(std::string_view name) const;
    std::shared_ptr<ContextMap> getVariables() override;
    // Sets 1 when the name has no value (firing nothing for that), then fires its triggers.
    void broadcastContextValue(std::string_view name);

    Value evaluate(const Value& value) override;
    Value lookup(std::string_view name) override;

    // The data model built under the id, or none.
    std::shared_ptr<IDataModel> getDataModel(std::string_view id) const;
    // Replaces the data models by those of a decoded "Data" object: each member an id and a
    // record whose "_type" names a class of the data-model group. An error (a class that is
    // no data model, a field the mapper refuses) is logged as "createDataModels()" and the
    // error's text and ends the building: the models built before stay.
    void createDataModels(const Value& data);

    // Records the trigger under every name the expression reads (once per callback and
    // expression); params are the callback's arguments.
    void addContextTrigger(std::string_view expression, const std::shared_ptr<const FunctionValue>& func,
                           std::optional<std::vector<Value>> params = std::nullopt);
    void removeContextTrigger(std::string_view expression, const std::shared_ptr<const FunctionValue>& func);

    // Removes the bindings keyed by the control and those whose root it is.
    void removeBindings(const Value& control);
    void removeBindings(const std::shared_ptr<DisplayObject>& control);
    void removeAllBindings();
    // Writes every binding keyed by a control again.
    void updateControlBindings();
    bool hasControlBindings() const;

    // Makes the given map the braced map, then replaces every «{NAME}» (letters, digits, "-",
    // "_") by the text form of its value; one without a value stays as it is.
    std::string contextSubstitution(std::string_view text, std::shared_ptr<ContextMap> values);
    // The data model keeps no group indexes.
    int getControlGroupIndex(const Value&) const { return -1; }
    // With tags, a name without a value reads true when it is a tag and false when not.
    void setContextTags(std::optional<std::vector<std::string>> tags);

    // The object mapper: not forcing plain objects, strict, keeping its stack, with this data
    // model's number and text hooks.
    Serialization& serialization() { return serialization_; }
    // The braced value map, live.
    std::shared_ptr<ContextMap> context();

    // The expression context: the operations listed in the data model's operation table.
    bool hasMember(std::string_view name) const override;
    std::optional<Value> callMember(std::string_view name, std::span<const Value> args) override;
    std::optional<Value> memberValue(std::string_view) override { return std::nullopt; }
    IEvalLookup* asLookup() override { return this; }

    // Inspection.
    ExpressionEvaluator& evaluator() { return evaluator_; }
    std::size_t parsedExpressionCount() const { return parsed_.size(); }
    bool hasBoundExpressionInProgress() const { return bound_.has_value(); }
    bool hasPendingTrigger() const { return pending_ != nullptr; }
    std::vector<BindingInfo> bindingsUnder(std::string_view name) const;
    std::vector<BindingInfo> bindingsUnder(const std::shared_ptr<DisplayObject>& control) const;
    std::size_t triggerCountUnder(std::string_view name) const;

private:
    struct Model {
        std::string id;
        std::shared_ptr<IDataModel> model;
        Value record;     // as the object mapper made it
        Value reflected;  // as the registry reads it by name
    };
    struct ControlBindings {
        std::weak_ptr<DisplayObject> control;
        std::vector<BindingInfo> bindings;
    };
    using TriggerList = std::vector<std::shared_ptr<TriggerInfo>>;

    class Scope;
    friend class DataModelOperations;

    void ensureMaps();
    void store(std::string_view name, const Value& value);
    std::string plainName(std::string_view name) const;
    std::string bracedName(std::string_view name) const;

    Value evaluateExpression(std::string_view expression);
    Value evaluateBound(std::string_view bound);
    Value substitute(std::string_view text);
    std::string replaceBracedNames(std::string_view text) const;

    Value resolveReference(std::string_view r);
    Value resolveDotted(std::string_view r);
    void record(std::string_view name);
    void bindToControl(const std::shared_ptr<DisplayObject>& control);
    std::optional<Value> readProperty(const Value& object, std::string_view name) const;
    Value wrapControl(const std::shared_ptr<DisplayObject>& control) const;
    const Model* findModel(std::string_view id) const;
    std::optional<Value> tagValue(std::string_view name) const;

    void fireBindings(std::string_view name);
    void fireTriggers(std::string_view name);
    void assignField(const Value& target, const Value& field, const Value& value);
    ControlBindings* controlEntry(const std::shared_ptr<DisplayObject>& control);
    bool triggerRecorded(std::string_view expression, const FunctionValue* func) const;

    double numberHook(std::string_view text);
    std::string stringHook(std::string_view text);

    ITargetResolver* resolver_;
    const ReflectRegistry& registry_;
    std::shared_ptr<ContextMap> braced_;
    std::shared_ptr<ContextMap> plain_;
    Serialization serialization_;
    ExpressionEvaluator evaluator_;
    std::unordered_map<std::string, TokenList, ContextNameHash, std::equal_to<>> parsed_;
    std::vector<Model> models_;
    std::unordered_map<std::string, std::vector<BindingInfo>, ContextNameHash, std::equal_to<>> nameBindings_;
    std::vector<ControlBindings> controlBindings_;
    std::optional<std::string> bound_;
    std::unordered_map<std::string, TriggerList, ContextNameHash, std::equal_to<>> triggers_;
    std::shared_ptr<TriggerInfo> pending_;
    std::optional<std::vector<std::string>> tags_;
    std::size_t firingDepth_ = 0;
    std::exception_ptr operationError_;
};

}  // namespace lumi
