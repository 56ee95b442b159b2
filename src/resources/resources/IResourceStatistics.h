#pragma once

#include <optional>
#include <string>

namespace lumi {

// The key of one statistics sample of the resources: what was measured (category and action),
// refined by a label and a qualifier.
struct ResourceCounter {
    std::string category;
    std::string action;
    std::optional<std::string> label{};
    std::optional<std::string> qualifier{};

    ResourceCounter withLabel(std::optional<std::string> newLabel) const {
        return {category, action, std::move(newLabel), qualifier};
    }
    ResourceCounter withQualifier(std::optional<std::string> newQualifier) const {
        return {category, action, label, std::move(newQualifier)};
    }
    bool operator==(const ResourceCounter&) const = default;
};

// Where resources record their samples: the statistics controller as the resources see it. The
// controller posts a sample of category "Load" at once instead of at its next period.
class IResourceStatistics {
public:
    virtual ~IResourceStatistics() = default;
    // The value is a whole number (milliseconds for the resources' load samples).
    virtual void event(const ResourceCounter& counter, double value) = 0;
};

}  // namespace lumi
