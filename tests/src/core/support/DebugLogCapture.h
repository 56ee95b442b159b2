#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/util/DebugLog.h"

namespace lumi {

// Collects every debug-log line while it lives, then puts the previous sink back.
class DebugLogCapture {
public:
    DebugLogCapture() : previous_(DebugLog::setSink([this](std::string_view line) { lines.emplace_back(line); })) {}
    ~DebugLogCapture() { DebugLog::setSink(previous_); }
    DebugLogCapture(const DebugLogCapture&) = delete;
    DebugLogCapture& operator=(const DebugLogCapture&) = delete;

    bool contains(std::string_view part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    DebugLog::Sink previous_;
};

}  // namespace lumi
