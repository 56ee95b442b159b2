/*
 * Passes each trace line to the installed sink or, when there is none, to standard error with a
 * newline added.
 */
#include "platform/trace/DebugTrace.h"

#include <cstdio>
#include <utility>

namespace lumi {
namespace {

DebugTrace::Sink& sink() {
    // Created on first use, so tracing also works during static initialisation.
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

}  // namespace lumi
