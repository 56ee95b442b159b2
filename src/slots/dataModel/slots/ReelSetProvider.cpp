#include "slots/dataModel/slots/ReelSetProvider.h"

#include <array>

#include "core/record/RecordClass.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"
#include "slots/dataModel/slots/DesignedReelSet.h"
#include "slots/dataModel/slots/GeneratedReelSet.h"
#include "slots/dataModel/slots/SpinTypeReelSets.h"
#include "slots/dataModel/slots/WeightedReelSet.h"
#include "slots/dataModel/slots/WeightedReelSets.h"

namespace lumi {
namespace {

std::string typeNameOf(const Value& data) {
    if (const auto object = data.asObject()) {
        const Value& type = object->get("_type");
        if (const auto text = type.asString()) return std::string(*text);
        // A typed AMF3 object names its class in its traits.
        return object->className.str();
    }
    if (const auto dictionary = data.asDictionary()) {
        if (const auto text = dictionary->get(Value(std::string("_type"))).asString()) return std::string(*text);
    }
    return {};
}

std::string_view lastSegment(std::string_view name) {
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
    if (const std::size_t dollar = name.rfind('$'); dollar != std::string_view::npos) name.remove_prefix(dollar + 1);
    return name;
}

Value fieldOf(const Record& record, std::string_view fieldName) {
    for (const ClassInfo* cls = &record.reflectedClass(); cls; cls = cls->superclass())
        for (const FieldInfo& field : cls->ownFields())
            if (field.name == fieldName && field.readable && !field.isStatic) return field.get(record);
    return {};
}

}  // namespace

const ClassInfo& ReelSetProvider::classInfo() {
    static const ClassInfo info =
        RecordClass<ReelSetProvider>("dataModel.slots.ReelSetProvider").field("name", &ReelSetProvider::name).build();
    return info;
}

const ClassInfo* ReelSetProvider::kindOf(const Value& data) {
    // A provider copied from a typed record keeps its kind.
    if (const auto record = data.asHost<ReelSetProvider>()) return &record->reflectedClass();
    const std::string type = typeNameOf(data);
    const std::string_view shortName = lastSegment(type);
    const std::array<const ClassInfo*, 5> kinds = {&DesignedReelSet::classInfo(), &GeneratedReelSet::classInfo(),
                                                   &WeightedReelSet::classInfo(), &WeightedReelSets::classInfo(),
                                                   &SpinTypeReelSets::classInfo()};
    for (const ClassInfo* kind : kinds)
        if (kind->shortName() == shortName) return kind;
    return &classInfo();
}

const ClassInfo* ReelSetProvider::kindOfField(const Value& parent, std::string_view fieldName) {
    Value data;
    if (const auto object = parent.asObject()) data = object->get(fieldName);
    else if (const auto dictionary = parent.asDictionary()) data = dictionary->get(Value(std::string(fieldName)));
    else if (const auto record = parent.asHost<Record>()) data = fieldOf(*record, fieldName);
    return kindOf(data);
}

ReelSet ReelSetProvider::makeReels(ReelSetProvider& provider) {
    ReelSet reels;
    if (const auto strips = provider.getReelSymbols())
        for (const Strip& strip : *strips) reels.push_back(std::make_shared<Reel>(strip));
    return reels;
}

}  // namespace lumi
