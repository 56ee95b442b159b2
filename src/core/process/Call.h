#pragma once

#include <functional>

#include "core/process/Process.h"

namespace lumi {

// A process that, once ready, calls its function (when it has one) and completes.
class Call : public Process {
public:
    explicit Call(std::function<void()> callee = nullptr) : callee_(std::move(callee)) {}

    const std::function<void()>& callee() const { return callee_; }
    void setCallee(std::function<void()> callee) { callee_ = std::move(callee); }

protected:
    void onReady() override;

private:
    std::function<void()> callee_;
};

}  // namespace lumi
