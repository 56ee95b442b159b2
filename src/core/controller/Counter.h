#pragma once

#include <optional>
#include <string>

namespace lumi {

// The key of a statistics sample: what was measured (category and action) with up to two
// refinements, and whether the value counts something or is a duration.
struct Counter {
    static constexpr const char* COUNTER = "counter";
    static constexpr const char* TIMER = "timer";

    Counter() = default;
    Counter(std::optional<std::string> category, std::optional<std::string> action = std::nullopt,
            std::optional<std::string> label = std::nullopt, std::optional<std::string> qualifier = std::nullopt,
            std::optional<std::string> type = std::string(COUNTER))
        : category(std::move(category)),
          action(std::move(action)),
          label(std::move(label)),
          qualifier(std::move(qualifier)),
          type(std::move(type)) {}

    std::optional<std::string> category;
    std::optional<std::string> action;
    std::optional<std::string> label;
    std::optional<std::string> qualifier;
    std::optional<std::string> type = std::string(COUNTER);

    // Copies that refine one part; a copy always counts, even when this is a timer.
    Counter withLabel(std::optional<std::string> newLabel) const {
        return Counter(category, action, std::move(newLabel), qualifier);
    }
    Counter withQualifier(std::optional<std::string> newQualifier) const {
        return Counter(category, action, label, std::move(newQualifier));
    }

    bool operator==(const Counter&) const = default;
};

}  // namespace lumi
