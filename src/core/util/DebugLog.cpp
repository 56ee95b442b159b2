/*
 * Sends each log line to one process-wide sink, or to standard error while that sink is empty.
 */
#include "core/util/DebugLog.h"

#include <cstdio>

namespace lumi {
namespace {

DebugLog::Sink& sink() {
    static DebugLog::Sink s;
    return s;
}

}  // namespace

void DebugLog::write(std::string_view line) {
    if (auto& s = sink()) {
        s(line);
        return;
    }
    // The precision bounds the read, since a string view need not end in a null.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

DebugLog::Sink DebugLog::setSink(Sink s) {
    Sink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}

}  // namespace lumi
