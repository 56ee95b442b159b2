#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi {

class BaseSpec;

// The store of static-data specs, by short type name ("LevelSpec", "SlotMachineSpec") and id.
class IGameSpecs {
public:
    using SpecMap = std::map<int32_t, std::shared_ptr<BaseSpec>>;

    virtual ~IGameSpecs() = default;

    // Indexes every value of an array or object of raw spec objects (or none) and marks the
    // store ready; specs held before are dropped.
    virtual void initialize(const Value& data) = 0;
    // The same for the entries of a data bundle's "index", its "__manifest" entry removed.
    virtual void initializeFromBundle(const Value& bundle) = 0;

    // The spec record, mapped on first use; none before initialisation, for an unknown type or
    // id, or when the raw object could not be mapped.
    virtual std::shared_ptr<BaseSpec> getSpec(std::string_view typeName, int32_t id) = 0;
    // Every spec of the type, all mapped; none before initialisation or when there is none.
    virtual std::optional<SpecMap> getSpecs(std::string_view typeName) = 0;

    virtual void addSpec(const std::shared_ptr<BaseSpec>& spec) = 0;
    virtual void removeSpec(const std::shared_ptr<BaseSpec>& spec) = 0;
    virtual void removeSpecByID(std::string_view typeName, int32_t id) = 0;

    virtual const Value& startupData() const = 0;
    virtual void setStartupData(Value data) = 0;
    virtual bool isReady() const = 0;

    template <typename T>
    std::shared_ptr<T> getSpecAs(std::string_view typeName, int32_t id) {
        return std::dynamic_pointer_cast<T>(getSpec(typeName, id));
    }
};

}  // namespace lumi
