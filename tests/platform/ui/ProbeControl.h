#pragma once

#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/ui/Control.h"

namespace lumi::ui::testing {

// A control that records its initialisations and draws (with the flags drawn) and measures
// itself to a settable size.
class ProbeControl : public Control {
public:
    std::vector<std::string> log;
    double measuredW = 10;
    double measuredH = 20;
    std::function<void(ProbeControl&)> onDraw;

protected:
    void initialize() override { log.push_back("initialize"); }
    void draw() override {
        std::string entry = "draw";
        for (const char* f : {"all", "size", "styles", "data", "state", "layout", "skin"}) {
            if (isInvalid(f)) entry += std::string(" ") + f;
        }
        log.push_back(entry);
        saveMeasurements(measuredW, measuredH);
        if (onDraw) onDraw(*this);
    }
};

// One validation pass of a stage, as the frame's validation phase runs it.
inline void validatePass(Stage& stage) { stage.dispatchEventWith(Stage::VALIDATE); }

}  // namespace lumi::ui::testing
