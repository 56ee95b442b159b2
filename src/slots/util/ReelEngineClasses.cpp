/*
 * Builds the by-name description of ReelEngine and hands it to the reflection registry as an
 * extension of IDataModel. Plain settings are bound straight to their members, while the symbol
 * sizes and the stop order go through the engine's own accessors, so a write by name runs the same
 * setter as a call from C++. List members are converted on the way in and out. Counts and states
 * are registered for reading alone, so data can follow the engine's progress without changing it.
 */
#include "slots/util/ReelEngineClasses.h"

#include "core/record/ValueCodec.h"
#include "platform/reflect/ReflectClassBuilder.h"
#include "platform/reflect/ReflectRegistry.h"
#include "server/dataModel/IDataModel.h"
#include "slots/util/ReelEngine.h"

namespace lumi {
namespace {

// Lists and the stop order read as the record fields give them.
template <typename T>
Value asValue(const T& value) {
    return ValueCodec<T>::toValue(value);
}

template <typename T>
T fromValue(const Value& value) {
    // T appears only in the return type and can't be deduced, so a caller names it, and it has to
    // match the member being assigned.
    return ValueCodec<T>::fromValue(value);
}

}  // namespace

void registerReelEngineClass(ReflectRegistry& registry) {
    using R = ReelEngine;
    // A repeated call finds the name and leaves the registry as it is, so several reel classes can
    // call this before they register themselves.
    if (registry.findClass("util.ReelEngine")) return;
    registry.add(
        ReflectClassBuilder<R>("util.ReelEngine")
            .extends<IDataModel>()
            .field("defaultSpinTime", &R::defaultSpinTime)
            .field("msBetweenReelStops", &R::msBetweenReelStops)
            .field("msBetweenFreeSpins", &R::msBetweenFreeSpins)
            .property("symbolWidth", &R::symbolWidth, &R::setSymbolWidth)
            .property("symbolHeight", &R::symbolHeight, &R::setSymbolHeight)
            .field("vGap", &R::vGap)
            .field("hGap", &R::hGap)
            .field("enableFakeAnticipation", &R::enableFakeAnticipation)
            .field("visibleRowCountPadding", &R::visibleRowCountPadding)
            .field("symbolSortTieBreaker", &R::symbolSortTieBreaker)
            .field("swapWildSymbolImageName", &R::swapWildSymbolImageName)
            .property("columnHeights", [](const R& r) { return asValue(r.columnHeights); },
                      [](R& r, Value v) { r.columnHeights = fromValue<std::vector<int32_t>>(v); })
            .property("reelMatches", [](const R& r) { return asValue(r.reelMatches); },
                      [](R& r, Value v) { r.reelMatches = fromValue<std::vector<int32_t>>(v); })
            .property("reelLocks", [](const R& r) { return asValue(r.reelLocks); },
                      [](R& r, Value v) { r.reelLocks = fromValue<std::vector<int32_t>>(v); })
            .property("reelSetStopOrder", &R::reelSetStopOrderValue,
                      [](R& r, Value v) { r.setReelSetStopOrderValue(v); })
            .readOnly("numReels", [](const R& r) { return r.numReels(); })
            .readOnly("reelState", [](const R& r) { return r.reelState(); })
            .readOnly("quickStopEnabled", [](const R& r) { return r.quickStopEnabled(); })
            .readOnly("windowHeight", [](const R& r) { return r.windowHeight(); })
            .operation("getReelSetIndex", [](R& r) { return r.getReelSetIndex(); }));
}

}  // namespace lumi
