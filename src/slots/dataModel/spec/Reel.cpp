/*
 * Keeps one strip of symbol names and answers questions about it by position, name and id. A
 * fractional position is first wrapped onto the strip and then cut to a cell; names turn into
 * symbols through the machine's spec. The ids are cached, and the methods here that change the
 * strip drop that cache. Both constructors put an empty list where none is given, so the other
 * methods dereference the strip without a check.
 */
#include "slots/dataModel/spec/Reel.h"

#include <algorithm>
#include <cmath>

#include "core/record/Coercion.h"
#include "core/record/RecordClass.h"
#include "core/util/VectorUtil.h"
#include "slots/dataModel/spec/SlotMachineSpec.h"
#include "slots/dataModel/spec/Symbol.h"

namespace lumi {

const ClassInfo& Reel::classInfo() {
    static const ClassInfo info =
        RecordClass<Reel>("dataModel.spec.Reel").accessor("symbols", &Reel::symbols, &Reel::setSymbols).build();
    return info;
}

Reel::Reel() : strip_(std::make_shared<std::vector<std::string>>()) {}

Reel::Reel(Strip strip) : strip_(strip ? std::move(strip) : std::make_shared<std::vector<std::string>>()) {}

// A fresh list replaces the old one, so other holders of the shared strip keep their names.
void Reel::setSymbols(std::vector<std::string> symbols) {
    strip_ = std::make_shared<std::vector<std::string>>(std::move(symbols));
    ids_.reset();
}

double Reel::makeValidReelIndex(double value) const {
    const auto n = static_cast<double>(strip_->size());
    // Positions come from frame arithmetic; one that is not finite has no place on the strip.
    if (n < 1 || !std::isfinite(value)) return 0;
    // The remainder keeps the sign of `value`, hence the correction below: on 12 stops, 25 gives
    // 1, while -1.5 stays -1.5 and then becomes 10.5.
    double index = std::fmod(value, n);
    if (index < 0) index += n;
    // A tiny negative value plus n rounds to n itself.
    if (index >= n) index -= n;
    return index + 0.0;  // never -0
}

int32_t Reel::countSymbolsByName(std::string_view name) const {
    return static_cast<int32_t>(std::count(strip_->begin(), strip_->end(), name));
}

const std::vector<int32_t>& Reel::getSymbolIds(const SlotMachineSpec& spec) const {
    // A change made through the shared list is noticed by its size alone, and a different spec
    // does not renew the ids.
    if (!ids_ || ids_->size() != strip_->size()) {
        std::vector<int32_t> ids;
        ids.reserve(strip_->size());
        for (const std::string& name : *strip_) {
            const auto symbol = spec.getSymbolByName(name);
            // The -1 holds the place of an unknown name, so id i still belongs to stop i.
            ids.push_back(symbol ? symbol->id : -1);
        }
        ids_ = std::move(ids);
    }
    return *ids_;
}

int32_t Reel::countSymbols(const SlotMachineSpec& spec, int32_t id) const {
    const auto& ids = getSymbolIds(spec);
    return static_cast<int32_t>(std::count(ids.begin(), ids.end(), id));
}

int32_t Reel::indexOfSymbolName(std::string_view name, int32_t start) const {
    // A negative start searches from 0, and one past the end finds nothing; the search does not
    // wrap around.
    for (std::size_t i = static_cast<std::size_t>(std::max(start, 0)); i < strip_->size(); ++i)
        if ((*strip_)[i] == name) return static_cast<int32_t>(i);
    return -1;
}

void Reel::copyFrom(const Reel& other) {
    // The names are copied, not shared, so shuffling one reel later leaves the other as it was.
    strip_ = std::make_shared<std::vector<std::string>>(*other.strip_);
    // A strip of the same length may hold other symbols.
    ids_.reset();
}

void Reel::shuffle() {
    VectorUtil::shuffle(*strip_);
    ids_.reset();
}

std::shared_ptr<Symbol> Reel::getSymbol(double offset, const SlotMachineSpec& spec) const {
    // An empty strip must be caught first: makeValidReelIndex() answers 0 for it, and there is no
    // cell 0 to read.
    if (strip_->empty()) return nullptr;
    const auto cell = static_cast<std::size_t>(Coercion::toInt32(makeValidReelIndex(offset)));
    return spec.getSymbolByName((*strip_)[cell]);
}

}  // namespace lumi
