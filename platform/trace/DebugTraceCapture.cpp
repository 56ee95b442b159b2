/*
 * Installs a sink that stores its own copy of each line; as the destructor restores the earlier
 * sink, nested captures must end in reverse order.
 */
#include "platform/trace/DebugTraceCapture.h"

#include <utility>

namespace lumi {

DebugTraceCapture::DebugTraceCapture()
    : previous_(DebugTrace::setSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

DebugTraceCapture::~DebugTraceCapture() { DebugTrace::setSink(std::move(previous_)); }

std::string DebugTraceCapture::text() const {
    std::string out;
    for (const auto& line : lines_) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

}  // namespace lumi
