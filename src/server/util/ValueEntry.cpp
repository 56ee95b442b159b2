/*
 * Finds an entry by text key: an object is asked directly, while a dictionary is scanned entry by
 * entry and the first match wins.
 */
#include "server/util/ValueEntry.h"

#include "core/record/Coercion.h"
#include "platform/value/Dictionary.h"
#include "platform/value/Object.h"

namespace lumi {

const Value* valueEntry(const Value& map, std::string_view key) {
    if (auto object = map.asObject()) return object->find(key);
    if (auto dict = map.asDictionary()) {
        for (const auto& [k, v] : dict->entries())
            if (Coercion::toText(k) == key) return &v;
    }
    return nullptr;
}

}  // namespace lumi
