#pragma once

#include <string>
#include <vector>

namespace lumi {

// The experiment tags the player is assigned ("exp." + experiment + "." + variant). Setting
// tags merges them into the ones held: none given changes nothing, tags are never removed, and
// the result is sorted without repeats.
class ExperimentModel {
public:
    const std::vector<std::string>& tags() const { return tags_; }
    void setTags(const std::vector<std::string>& tags);

private:
    std::vector<std::string> tags_;
};

}  // namespace lumi
