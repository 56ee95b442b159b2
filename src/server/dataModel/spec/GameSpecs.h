#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "server/dataModel/spec/IGameSpecs.h"

namespace lumi {

class Serialization;
class SerializationContext;

// The static-data store: indexes the raw spec objects of the data bundle by short type name
// (the part of "_type" after its last ".") and "id", and maps each into its record of the class
// "dataModel.spec." + type (or, for the blackjack challenge scenarios, of their package
// "dataModel.spec.blackjack.") only when it is first asked for (slot machine specs at once). A
// type that names no class there is noted in the developer trace.
//
// A raw object that cannot be mapped stays in the index, so a later request tries again; a
// mapped one leaves it. A bundle entry without "_type" or a numeric "id" is skipped, with a
// line in the developer trace.
class GameSpecs : public IGameSpecs {
public:
    static constexpr std::string_view DATA_MODEL_PACKAGE = "dataModel.spec.";
    static constexpr std::string_view BLACKJACK_PACKAGE = "dataModel.spec.blackjack.";

    // Classes are looked up in the context's class table.
    GameSpecs();
    explicit GameSpecs(SerializationContext& context);
    ~GameSpecs() override;
    GameSpecs(const GameSpecs&) = delete;
    GameSpecs& operator=(const GameSpecs&) = delete;

    // The store created last that still lives, for code that has no injection; none without one.
    static GameSpecs* instance();

    void initialize(const Value& data) override;
    void initializeFromBundle(const Value& bundle) override;
    std::shared_ptr<BaseSpec> getSpec(std::string_view typeName, int32_t id) override;
    std::optional<SpecMap> getSpecs(std::string_view typeName) override;
    void addSpec(const std::shared_ptr<BaseSpec>& spec) override;
    void removeSpec(const std::shared_ptr<BaseSpec>& spec) override;
    void removeSpecByID(std::string_view typeName, int32_t id) override;
    const Value& startupData() const override { return startupData_; }
    void setStartupData(Value data) override { startupData_ = std::move(data); }
    bool isReady() const override { return ready_; }

    // While set, removeSpecByID leaves specs in place.
    bool disableRemoveSpec = false;

private:
    void index(const Value& raw);
    void parse(const std::string& typeName, int32_t id);

    SerializationContext& context_;
    std::unique_ptr<Serialization> mapper_;
    std::map<std::string, std::map<int32_t, Value>, std::less<>> raw_;
    std::map<std::string, SpecMap, std::less<>> parsed_;
    Value startupData_;
    bool ready_ = false;
};

}  // namespace lumi
