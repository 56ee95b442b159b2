/*
 * Merges newly assigned experiment tags into a sorted list, using the locale's comparison when a
 * formatter is present.
 */
#include "server/model/ExperimentModel.h"

#include <algorithm>

#include "core/util/StableSort.h"
#include "platform/inject/Injector.h"
#include "platform/locale/ILocaleFormatter.h"

namespace lumi {

void ExperimentModel::inject(Injector& in) {
    std::shared_ptr<ILocaleFormatter> formatter;
    // A failed fill keeps the formatter given to the constructor, if there was one.
    if (in.fill(formatter)) collation_ = std::move(formatter);
}

void ExperimentModel::setTags(const std::vector<std::string>& tags) {
    if (tags.empty()) return;
    tags_.insert(tags_.end(), tags.begin(), tags.end());
    if (collation_) {
        stableSort(tags_, [this](const std::string& a, const std::string& b) { return collation_->compare(a, b) < 0; });
    } else {
        std::stable_sort(tags_.begin(), tags_.end());
    }
    // Only equal neighbours are dropped, which is why the sort comes first.
    tags_.erase(std::unique(tags_.begin(), tags_.end()), tags_.end());
}

}  // namespace lumi
