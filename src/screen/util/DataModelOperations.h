#pragma once

#include <string_view>

namespace lumi {

class DataModel;
class ReflectRegistry;

// The operations of the data model that expressions may call by name, as one table of the
// by-name registry: initialize, initializeContext, setContextValue, setContextValues,
// getContextValue, broadcastContextValue, setVariable, getVariables, setContextTags, lookup,
// evaluate, getDataModel, createDataModels, addContextTrigger, removeContextTrigger,
// contextSubstitution, getControlGroupIndex, hasControlBindings, updateControlBindings,
// removeBindings and removeAllBindings. Nothing else of the data model is reachable from an
// expression; "context" and "serialization" are names of its members that are no operations.
class DataModelOperations {
public:
    static const ReflectRegistry& registry();
    // Whether the data model has a member of that name (an operation or an accessor).
    static bool isMember(std::string_view name);

private:
    template <typename R, typename... A>
    static auto keep(R (*f)(DataModel&, A...));
};

}  // namespace lumi
