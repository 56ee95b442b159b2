#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/trace/DebugTrace.h"

namespace lumi {

// Collects every traced line while it lives, then puts the previous sink back.
class DebugTraceCapture {
public:
    DebugTraceCapture();
    ~DebugTraceCapture();
    DebugTraceCapture(const DebugTraceCapture&) = delete;
    DebugTraceCapture& operator=(const DebugTraceCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    // Every line joined by line feeds, for searching.
    std::string text() const;
    bool contains(std::string_view part) const { return text().find(part) != std::string::npos; }
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    DebugTrace::Sink previous_;
};

}  // namespace lumi
