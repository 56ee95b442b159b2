#pragma once

#include <deque>
#include <vector>

#include "platform/device/IAlertPresenter.h"

namespace lumi {

// The presenter of headless runs and tests: records every alert opened and presses the
// buttons it was told to, in order; with nothing scripted it presses the default button, or
// leaves the alert open when there is no default.
class ScriptedAlertPresenter : public IAlertPresenter {
public:
    explicit ScriptedAlertPresenter(std::optional<std::size_t> defaultButton = std::nullopt)
        : defaultButton_(defaultButton) {}

    void press(std::size_t button) { script_.push_back(button); }
    const std::vector<NativeAlert>& shown() const { return shown_; }

    void open(const NativeAlert& alert) override { shown_.push_back(alert); }
    std::optional<std::size_t> answer() override {
        if (script_.empty()) return defaultButton_;
        const std::size_t button = script_.front();
        script_.pop_front();
        return button;
    }

private:
    std::optional<std::size_t> defaultButton_;
    std::deque<std::size_t> script_;
    std::vector<NativeAlert> shown_;
};

}  // namespace lumi
