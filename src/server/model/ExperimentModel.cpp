#include "server/model/ExperimentModel.h"

#include <algorithm>

namespace lumi {

void ExperimentModel::setTags(const std::vector<std::string>& tags) {
    if (tags.empty()) return;
    tags_.insert(tags_.end(), tags.begin(), tags.end());
    std::sort(tags_.begin(), tags_.end());
    tags_.erase(std::unique(tags_.begin(), tags_.end()), tags_.end());
}

}  // namespace lumi
