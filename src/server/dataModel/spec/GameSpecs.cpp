/*
 * Keeps the game's static data in two stores, both keyed by short type name and then id: raw_ for
 * entries as received and parsed_ for built specs. Indexing fills raw_, and a lookup maps an entry
 * on first demand, moving it to parsed_. Slot machine specs are the exception and are mapped as
 * soon as they are indexed. Lookups give nothing until one of the initialize methods has run.
 */
#include "server/dataModel/spec/GameSpecs.h"

#include <vector>

#include "core/record/Coercion.h"
#include "platform/error/Error.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "server/dataModel/spec/BaseSpec.h"
#include "server/serialization/Serialization.h"
#include "server/serialization/SerializationContext.h"

namespace lumi {
namespace {

GameSpecs* current = nullptr;

constexpr std::string_view kSlotMachineSpec = "SlotMachineSpec";
constexpr std::string_view kManifest = "__manifest";

}  // namespace

GameSpecs::GameSpecs() : GameSpecs(SerializationContext::shared()) {}

GameSpecs::GameSpecs(SerializationContext& context) : context_(context) { current = this; }

// Only the instance constructed last clears the pointer, so destroying an older one leaves the
// newer one reachable.
GameSpecs::~GameSpecs() {
    if (current == this) current = nullptr;
}

GameSpecs* GameSpecs::instance() { return current; }

void GameSpecs::initialize(const Value& data) {
    mapper_ = std::make_unique<Serialization>(context_, false, false, false);
    raw_.clear();
    parsed_.clear();
    // Set before indexing, because index calls getSpec for slot machine specs and getSpec returns
    // null while this is false. The mapper has to exist by then for the same reason.
    ready_ = true;
    if (const auto array = data.asArray()) {
        for (const Value& raw : array->dense) index(raw);
    } else if (const auto object = data.asObject()) {
        for (const auto& [name, raw] : object->members()) index(raw);
    }
}

void GameSpecs::initializeFromBundle(const Value& bundle) {
    // Empties both stores and marks them ready, so a bundle without an index leaves lookups that
    // find nothing rather than old data.
    initialize(Value());
    const auto entries = bundle["index"].asObject();
    if (!entries) {
        DebugTrace::write("GameSpecs: the data bundle has no index");
        return;
    }
    entries->remove(kManifest);
    // A copy of the members: indexing a slot machine spec maps it, which may run code.
    const std::vector<Object::Member> members = entries->members();
    for (const auto& [name, raw] : members) index(raw);
}

void GameSpecs::index(const Value& raw) {
    const auto object = raw.asObject();
    const Value& type = object ? object->get("_type") : Value::undefinedRef();
    const Value& id = object ? object->get("id") : Value::undefinedRef();
    // A typed AMF3 object names its class in its traits rather than in a "_type" member.
    const bool typed = !type.isString() && object && !object->className.empty();
    if ((!type.isString() && !typed) || !id.isNumber()) {
        DebugTrace::write("GameSpecs: skipped a static-data entry without \"_type\" or a numeric \"id\"");
        return;
    }
    const std::string_view fullName = typed ? std::string_view(object->className) : *type.asString();
    // Only the part after the last dot is the key: "a.b.FreeChipSpec" is stored under
    // "FreeChipSpec", and a name without dots is used whole.
    const std::size_t dot = fullName.rfind('.');
    const std::string typeName(dot == std::string_view::npos ? fullName : fullName.substr(dot + 1));
    if (typeName.empty()) {
        DebugTrace::write("GameSpecs: skipped a static-data entry whose \"_type\" names no class");
        return;
    }
    const int32_t specId = Coercion::toInt32(id);
    // A later entry with the same type and id replaces the earlier raw one.
    raw_[typeName][specId] = raw;
    if (typeName == kSlotMachineSpec) getSpec(typeName, specId);
}

// Moves one entry from raw_ to parsed_. It reports nothing to the caller, so getSpec and getSpecs
// look in parsed_ again afterwards.
void GameSpecs::parse(const std::string& typeName, int32_t id) {
    const auto type = raw_.find(typeName);
    if (type == raw_.end()) return;
    const auto entry = type->second.find(id);
    if (entry == type->second.end()) return;
    const ClassInfo* cls = nullptr;
    // The first package that has a class of this name wins, so the data model package takes
    // precedence over the blackjack one.
    for (std::string_view package : {DATA_MODEL_PACKAGE, BLACKJACK_PACKAGE}) {
        if ((cls = context_.registry().find(std::string(package) + typeName))) break;
    }
    if (!cls) {
        DebugTrace::write("GameSpecs: no spec class for the static-data type \"" + typeName + "\"");
        return;
    }
    try {
        const Value built = mapper_->fromObject(entry->second, cls);
        auto spec = built.asHost<BaseSpec>();
        if (!spec) throw Error("GameSpecs: " + cls->fullName() + " is not a spec class", 0, "TypeError");
        addSpec(spec);
        // Reached only after the spec was added. An entry that fails to map stays raw, so the next
        // lookup tries it again and logs again.
        type->second.erase(entry);
    } catch (const Error& e) {
        DebugTrace::write(e.what());
        DebugTrace::write(e.stack());
    } catch (const std::exception& e) {
        DebugTrace::write(e.what());
    }
}

std::shared_ptr<BaseSpec> GameSpecs::getSpec(std::string_view typeName, int32_t id) {
    if (!ready_) return nullptr;
    const std::string type(typeName);
    auto parsedType = parsed_.find(type);
    if (parsedType == parsed_.end()) {
        parse(type, id);
        parsedType = parsed_.find(type);
        if (parsedType == parsed_.end()) return nullptr;
    }
    auto spec = parsedType->second.find(id);
    if (spec == parsedType->second.end()) {
        // Other ids of this type are built already, but this one may still be raw.
        parse(type, id);
        spec = parsedType->second.find(id);
        if (spec == parsedType->second.end()) return nullptr;
    }
    return spec->second;
}

std::optional<IGameSpecs::SpecMap> GameSpecs::getSpecs(std::string_view typeName) {
    if (!ready_) return std::nullopt;
    const std::string type(typeName);
    if (const auto raw = raw_.find(type); raw != raw_.end()) {
        // The ids are collected first because parse erases from the very map being walked.
        std::vector<int32_t> ids;
        for (const auto& [id, value] : raw->second) ids.push_back(id);
        for (int32_t id : ids) parse(type, id);
    }
    const auto parsedType = parsed_.find(type);
    if (parsedType == parsed_.end() || parsedType->second.empty()) return std::nullopt;
    // Returns a copy of the map, including specs put in through addSpec; the specs themselves are
    // shared. A type without any gives none rather than an empty map.
    return parsedType->second;
}

void GameSpecs::addSpec(const std::shared_ptr<BaseSpec>& spec) {
    if (!spec) return;
    const ClassInfo& cls = spec->reflectedClass();
    if (&cls == &BaseSpec::classInfo()) return;
    // Filed under the class's own short name, replacing a spec with the same id.
    parsed_[cls.shortName()][spec->id()] = spec;
}

void GameSpecs::removeSpec(const std::shared_ptr<BaseSpec>& spec) {
    if (!spec) return;
    const auto type = parsed_.find(spec->reflectedClass().shortName());
    // A spec built by parse has lost its raw entry, so the next lookup doesn't bring it back.
    if (type != parsed_.end()) type->second.erase(spec->id());
}

void GameSpecs::removeSpecByID(std::string_view typeName, int32_t id) {
    if (disableRemoveSpec) return;
    const auto type = parsed_.find(typeName);
    if (type != parsed_.end()) type->second.erase(id);
}

}  // namespace lumi
