#pragma once

#include <cstdio>
#include <string_view>

#include "core/error/ITraceSink.h"

namespace lumi {

// The developer trace on the standard error stream.
class StderrTraceSink : public ITraceSink {
public:
    void trace(std::string_view line) override {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
};

}  // namespace lumi
