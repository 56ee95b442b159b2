#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ConsoleModel.h"

namespace lumi::testing {

// Keeps every line as "LEVEL message", for tests that check what was logged and at which level.
class RecordingConsoleLog : public ConsoleModel {
public:
    void log(std::string_view level, std::string_view message) override {
        lines.push_back(std::string(level) + " " + std::string(message));
    }

    bool has(std::string_view line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    bool mentions(std::string_view part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    std::size_t count(std::string_view line) const {
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;
};

}  // namespace lumi::testing
