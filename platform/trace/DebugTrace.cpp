#include "platform/trace/DebugTrace.h"

#include <cstdio>
#include <utility>

namespace lumi {
namespace {

DebugTrace::Sink& sink() {
    static DebugTrace::Sink s;
    return s;
}

}  // namespace

void DebugTrace::write(std::string_view line) {
    if (const auto& s = sink()) {
        s(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}

DebugTrace::Sink DebugTrace::setSink(Sink s) { return std::exchange(sink(), std::move(s)); }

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
