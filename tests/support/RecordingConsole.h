#pragma once

#include <string>
#include <vector>

#include "core/model/ConsoleModel.h"

namespace lumi::testing {

// A console that remembers every line logged while it is the console's instance.
class RecordingConsole : public ConsoleModel {
public:
    void log(std::string_view level, std::string_view message) override {
        lines.push_back(std::string(level) + " " + std::string(message));
    }
    std::vector<std::string> lines;
};

}  // namespace lumi::testing
