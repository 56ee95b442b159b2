#pragma once

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace lumi::testing {

// Frames driven by hand against a server that answers in real time on a thread of its own: a
// short sleep follows every frame, so that the answers can arrive, and every wait is bounded
// by wall-clock time.
class FrameLoop {
public:
    explicit FrameLoop(std::function<void()> frame) : frame_(std::move(frame)) {}

    void frame() {
        frame_();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Frames until the condition holds, for at most `limit`; whether it holds.
    bool until(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < deadline) frame();
        return done();
    }

private:
    std::function<void()> frame_;
};

}  // namespace lumi::testing
