#include "slots/util/SymbolSort.h"

#include <cmath>
#include <limits>

#include "slots/dataModel/spec/Symbol.h"
#include "slots/util/BaseSymbol.h"

namespace lumi {
namespace {

// A width plus a height cut toward zero to a 32-bit integer; what is no finite number, or lies
// beyond the range, is held at its edge (0 for NaN) rather than left to an undefined cast.
int64_t sizeKey(const DisplayObject& object) {
    const double sum = object.width() + object.height();
    if (std::isnan(sum)) return 0;
    constexpr double lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    if (sum <= lo) return static_cast<int64_t>(lo);
    if (sum >= hi) return static_cast<int64_t>(hi);
    return static_cast<int32_t>(sum);
}

int32_t sign(double difference) { return difference < 0 ? -1 : (difference > 0 ? 1 : 0); }

int32_t sortOrderOf(const BaseSymbol& symbol) { return symbol.spec ? symbol.spec->sortOrder : 0; }

}  // namespace

int32_t SymbolSort::compare(const DisplayObject& a, const DisplayObject& b, std::string_view tieBreaker) {
    const auto* sa = dynamic_cast<const BaseSymbol*>(&a);
    const auto* sb = dynamic_cast<const BaseSymbol*>(&b);
    if (!sa || !sb) return sa ? -1 : (sb ? 1 : 0);
    const int32_t orderA = sortOrderOf(*sa), orderB = sortOrderOf(*sb);
    if (orderA != orderB) return orderA < orderB ? -1 : 1;
    if (tieBreaker == TOP_DOWN) return sign(a.y() - b.y());
    if (tieBreaker == BOTTOM_UP) return sign(b.y() - a.y());
    const int64_t sizeA = sizeKey(a), sizeB = sizeKey(b);
    return sizeA < sizeB ? -1 : (sizeA > sizeB ? 1 : 0);
}

}  // namespace lumi
