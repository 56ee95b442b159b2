#pragma once

// Small record classes for the object mapper's tests, named as the game's data names them.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/record/ClassRegistry.h"
#include "core/record/JsonCreator.h"
#include "core/record/JsonWriter.h"
#include "core/record/Record.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "core/record/FunctionValue.h"

namespace lumi::fixtures {

// "dataModel.IReward": an interface only.
class IReward {
public:
    static const ClassInfo& classInfo();
};

class PendingReward : public Record {
    LUMI_RECORD(PendingReward)
    int32_t id = 0;
    std::string label;
};

class PrizeWheelPendingReward : public PendingReward {
    LUMI_RECORD(PrizeWheelPendingReward)
    int32_t spins = 0;
};

// "dataModel.slots.MachineExtraInfo"
class MachineExtraInfo : public Record {
    LUMI_RECORD(MachineExtraInfo)
    std::string theme;
};

// "dataModel.MachineExtraInfo": the same short name in a default package.
class LegacyMachineExtraInfo : public Record {
    LUMI_RECORD(LegacyMachineExtraInfo)
    std::string theme;
};

class ActionData : public Record {
    LUMI_RECORD(ActionData)
    int32_t revision = 0;
};

class DealAction : public ActionData {
    LUMI_RECORD(DealAction)
    int32_t card = 0;
};

class HitAction : public ActionData {
    LUMI_RECORD(HitAction)
};

// Built from its text, and written back as it.
class Version : public Record, public JsonCreator, public JsonWriter {
    LUMI_RECORD(Version)
    Version() = default;
    explicit Version(const Value& raw);
    Value jsonValue() const override { return Value(text); }
    std::string text;
    int created = 0;
};

// A class never copied from a typed source nor written back.
class Session : public Record {
    LUMI_RECORD(Session)
    int32_t token = 0;
};

// A record with a field of every kind the rules tell apart.
class Machine : public Record {
    LUMI_RECORD(Machine)
    int32_t count = 7;
    uint32_t flags = 7;
    double amount = 7;
    std::string label = "seven";
    std::optional<std::string> note;
    bool active = false;
    std::optional<Date> openedAt;
    std::shared_ptr<MachineExtraInfo> extra;
    std::shared_ptr<PendingReward> reward;
    std::shared_ptr<Version> version;
    std::vector<std::shared_ptr<PendingReward>> rewards;
    std::vector<int32_t> numbers;
    std::vector<std::string> names;
    Ref<Array> actions;
    Ref<Array> events;
    std::shared_ptr<Dictionary> byId;
    std::map<std::string, std::shared_ptr<PendingReward>> rewardsByKey;
    Ref<Object> settings;
    Value anything;
    std::shared_ptr<Session> session;
    int32_t secret = 0;
    std::shared_ptr<PendingReward> service;
    const ClassInfo* rewardClass = nullptr;
    std::shared_ptr<FunctionValue> onSpin;
    std::shared_ptr<ByteArray> blob;
    static int32_t instances;

    int32_t level() const { return level_; }
    void setLevel(int32_t level) { level_ = level; }
    int32_t doubled() const { return static_cast<int32_t>(static_cast<uint32_t>(count) * 2u); }
    void setAlias(std::string alias) { alias_ = std::move(alias); }
    const std::string& alias() const { return alias_; }

private:
    int32_t level_ = 1;
    std::string alias_;
};

// A linked node, for values that contain themselves or nest deeply.
class Node : public Record {
    LUMI_RECORD(Node)
    std::shared_ptr<Node> next;
    Value payload;
    std::string name;
};

// A record whose field refuses to be emptied.
class Fragile : public Record {
    LUMI_RECORD(Fragile)
    std::shared_ptr<Node> node() const { return node_; }
    void setNode(std::shared_ptr<Node> n);
    std::string first;

private:
    std::shared_ptr<Node> node_ = std::make_shared<Node>();
};

// A record that declares a "_type" field, and one whose field's class is chosen by the data.
class Typed : public Record {
    LUMI_RECORD(Typed)
    std::string _type;
    Value shape;
};

void registerAll(ClassRegistry& registry);

}  // namespace lumi::fixtures
