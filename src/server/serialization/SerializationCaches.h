#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "core/record/ClassInfo.h"
#include "server/serialization/FieldRenaming.h"
#include "server/serialization/FieldTable.h"
#include "server/util/ITimerSource.h"
#include "server/util/TTLCache.h"
#include "server/util/WeakKey.h"

namespace lumi {

// The caches every mapper shares, so that mapping a large answer asks each reflection
// question once. Entries live 300 s after their last use. Member names are the ones the
// mapper's diagnostics and its callers know them by.
struct SerializationCaches {
    static constexpr double kTimeToLiveSeconds = 300;

    explicit SerializationCaches(ITimerSource& timers)
        : _typeCache(kTimeToLiveSeconds, timers),
          _unknownTypeCache(kTimeToLiveSeconds, timers),
          _typeNameLookup(kTimeToLiveSeconds, timers),
          _pkgLookup(kTimeToLiveSeconds, timers),
          _typeFullNames(kTimeToLiveSeconds, timers),
          _typeElementMap(kTimeToLiveSeconds, timers),
          _objectFieldLookup(kTimeToLiveSeconds, timers),
          percentCache(kTimeToLiveSeconds, timers) {}

    // Full name to the class found under it.
    TTLCache<std::string, const ClassInfo*> _typeCache;
    // Full names under which no class was found.
    TTLCache<std::string, bool> _unknownTypeCache;
    // A "_type" text to its short name.
    TTLCache<std::string, std::string> _typeNameLookup;
    // A package argument to the package followed by ".".
    TTLCache<std::string, std::string> _pkgLookup;
    // A class to its dotted full name.
    TTLCache<const ClassInfo*, std::string> _typeFullNames;
    // A class to its fields by name.
    TTLCache<const ClassInfo*, std::shared_ptr<const FieldTable>> _typeElementMap;
    // A source object (held weakly) to the renaming of its keys.
    TTLCache<WeakKey, std::shared_ptr<const FieldRenaming>, WeakKey::Hash> _objectFieldLookup;
    // A text to its percentage.
    TTLCache<std::string, double> percentCache;
    // The element class of a typed list by the element name the list records; never expires.
    std::unordered_map<std::string, const ClassInfo*> listElementTypes;

    // Empties every cache but the short names, the percentages and the list element types.
    void clearAll() {
        _objectFieldLookup.clear();
        _typeFullNames.clear();
        _pkgLookup.clear();
        _typeCache.clear();
        _unknownTypeCache.clear();
        _typeElementMap.clear();
    }
};

}  // namespace lumi
