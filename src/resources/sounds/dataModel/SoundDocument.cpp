/*
 * Turns the "sound" object of a resource into maps of typed records, one each for sounds,
 * collections and music. Each section's object entries go through mapEntry, which settles random
 * text choices before the mapper builds the record, so the choices are fixed at read time and a
 * second read may draw others. An entry that cannot be mapped costs only itself: its id goes into
 * skipped and reading goes on.
 */
#include "resources/sounds/dataModel/SoundDocument.h"

#include "core/record/BuiltinClasses.h"
#include "core/record/ClassRegistry.h"
#include "core/util/MathUtil.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"
#include "resources/sounds/dataModel/SoundClasses.h"
#include "server/serialization/Serialization.h"

namespace lumi::sounds {
namespace {

// A copy of the entry in which every text field of the class that holds a list holds one of
// its elements instead, drawn uniformly (an empty list holds nothing).
Value drawTextChoices(const Value& entry, const ClassInfo& cls) {
    const Ref<Object> source = entry.asObject();
    if (!source) return entry;
    Ref<Object> copy = Object::make(source->className);
    // Members are copied one level deep: replacing a field here leaves the source alone, but
    // nested arrays are still shared with it.
    for (const auto& [key, value] : source->members()) copy->append(key, value);
    for (const FieldInfo& field : cls.ownFields()) {
        if (field.declaredType() != &BuiltinClasses::string()) continue;
        const Ref<Array> choices = copy->get(field.name).asArray();
        if (!choices) continue;
        const std::size_t count = choices->dense.size();
        // The bound is the last index, 2 for three choices; an empty list must not reach the draw,
        // as its bound would be -1.
        copy->set(field.name, count == 0 ? Value::null()
                                         : Value(choices->dense[MathUtil::randInt(0, static_cast<double>(count) - 1)]));
    }
    return Value(copy);
}

template <typename T>
std::shared_ptr<T> mapEntry(const Value& entry, Serialization& mapper) {
    Value prepared = drawTextChoices(entry, T::classInfo());
    if constexpr (std::is_same_v<T, SoundCollectionData>) {
        // Members draw their own texts too.
        if (const Ref<Object> object = prepared.asObject()) {
            if (const Ref<Array> members = object->get("sounds").asArray()) {
                auto drawn = Array::make();
                // A member that is not an object cannot be mapped and is left out.
                for (const Value& member : members->dense)
                    if (member.asObject()) drawn->dense.push_back(drawTextChoices(member, WeightedSoundData::classInfo()));
                // Sets a new array on the copy instead of editing the old one, which the source
                // still shares.
                object->set("sounds", Value(drawn));
            }
        }
    }
    return mapper.fromObjectAs<T>(prepared);
}

template <typename Map>
void readSection(const Value& section, Serialization& mapper, Map& into, std::vector<std::string>& skipped) {
    const Ref<Object> object = section.asObject();
    // A missing or non-object section leaves its map empty and adds nothing to skipped.
    if (!object) return;
    using R = typename Map::mapped_type::element_type;
    for (const auto& [key, entry] : object->members()) {
        const std::string id = key.str();
        // A null entry keeps its id with a null record, so it can be told from an id that is
        // absent or skipped.
        if (entry.isNullish()) {
            into[id] = nullptr;
            continue;
        }
        if (!entry.asObject()) {
            skipped.push_back(id);
            continue;
        }
        try {
            std::shared_ptr<R> record = mapEntry<R>(entry, mapper);
            if (record) {
                into[id] = std::move(record);
            } else {
                skipped.push_back(id);
            }
        } catch (const std::exception&) {
            skipped.push_back(id);
        }
    }
}

}  // namespace

Serialization& SoundDocument::sharedMapper() {
    // The initialiser runs once, on first use, and registers the record classes before the mapper
    // is made.
    static Serialization& shared = [] () -> Serialization& {
        registerSoundClasses(ClassRegistry::shared());
        // Static, so the reference outlives the lambda that returns it.
        static Serialization mapper;
        return mapper;
    }();
    return shared;
}

SoundDocument SoundDocument::read(const Value& resource, Serialization& mapper) {
    const Ref<Object> top = resource.asObject();
    return readDocument(top ? top->get("sound") : Value::null(), mapper);
}

SoundDocument SoundDocument::readDocument(const Value& value, Serialization& mapper) {
    SoundDocument document;
    const Ref<Object> sound = value.asObject();
    if (!sound) return document;
    readSection(sound->get("soundList"), mapper, document.soundList, document.skipped);
    readSection(sound->get("soundCollections"), mapper, document.soundCollections, document.skipped);
    readSection(sound->get("musicList"), mapper, document.musicList, document.skipped);
    return document;
}

}  // namespace lumi::sounds
