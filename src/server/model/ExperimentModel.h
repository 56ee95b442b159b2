#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lumi {

class ILocaleFormatter;
class Injector;

// The experiment tags the player is assigned ("exp." + experiment + "." + variant). Setting
// tags merges them into the ones held: none given changes nothing, tags are never removed, and
// the result is sorted by the locale's text comparison without repeats. The comparison is the
// injected locale formatter's; without one, byte order.
class ExperimentModel {
public:
    ExperimentModel() = default;
    explicit ExperimentModel(std::shared_ptr<const ILocaleFormatter> collation) : collation_(std::move(collation)) {}

    void inject(Injector& in);

    const std::vector<std::string>& tags() const { return tags_; }
    void setTags(const std::vector<std::string>& tags);

private:
    std::shared_ptr<const ILocaleFormatter> collation_;
    std::vector<std::string> tags_;
};

}  // namespace lumi
