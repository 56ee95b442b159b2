// The data models of a screen's "Data" resource.

#include "core/model/ConsoleModel.h"
#include "core/record/Coercion.h"
#include "core/record/Record.h"
#include "platform/error/Error.h"
#include "platform/reflect/ReflectRegistry.h"
#include "platform/value/Object.h"
#include "screen/util/DataModel.h"
#include "screen/util/DataModelClasses.h"
#include "server/dataModel/IDataModel.h"

namespace lumi {
namespace {

// The mapper's own words for a class that cannot be found, so that a class outside the
// data-model group reads like one that does not exist.
Error classNotFound(const std::string& typeName) {
    const std::size_t dot = typeName.rfind('.');
    const std::string shortName = dot == std::string::npos ? typeName : typeName.substr(dot + 1);
    return Error("Could not find class \"" + shortName + "\" on client for \"" + typeName + "\"", 0, "ReferenceError");
}

// The value filter for the time of one building, removed however it ends.
class FilterScope {
public:
    FilterScope(Serialization& mapper, Serialization::Filter filter) : mapper_(mapper) { mapper_.filter = std::move(filter); }
    ~FilterScope() { mapper_.filter = nullptr; }
    FilterScope(const FilterScope&) = delete;
    FilterScope& operator=(const FilterScope&) = delete;

private:
    Serialization& mapper_;
};

}  // namespace

void DataModel::createDataModels(const Value& data) {
    models_.clear();
    const FilterScope filter(serialization_, [this](const Value& v) { return evaluate(v); });
    auto entries = data.asObject();
    if (!entries) return;
    // A copy: the values the mapper reads may change the object.
    const auto members = entries->members();
    try {
        for (const auto& [id, source] : members) {
            const std::string typeName = Coercion::toText(source["_type"]);
            // Only a class of the data-model group is looked up, before anything is made.
            const ReflectClass* cls = registry_.find(kDataModels, typeName);
            const ClassInfo* info = cls ? serialization_.decodeType(cls->name()) : nullptr;
            if (!info || !info->isRecord() || !info->isSubtypeOf(IDataModel::classInfo())) throw classNotFound(typeName);
            Value made = info->newInstance();
            serialization_.copyFields(source, made, info);
            auto model = std::dynamic_pointer_cast<IDataModel>(made.asHost());
            if (!model) throw classNotFound(typeName);
            ReflectResult reflected = registry_.wrap(model);
            models_.push_back(Model{id.str(), model, made, reflected.ok() ? reflected.value() : Value()});
        }
    } catch (const std::exception& e) {
        if (ConsoleModel* console = ConsoleModel::instance())
            console->logError(std::string("createDataModels()\n") + e.what());
    }
}

}  // namespace lumi
