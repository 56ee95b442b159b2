#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace lumi {

class DisplayObject;

// What is torn down at the end of the frame: an object removed inside a callback leaves the
// tree at once but is disposed here, after every step of the frame has run.
class DestructionQueue {
public:
    // Detaches the object now and disposes it at the end of the frame.
    void disposeLater(std::shared_ptr<DisplayObject> object);
    void defer(std::function<void()> work);
    // Runs everything queued, in order, including what the work queues meanwhile.
    void flush();
    std::size_t size() const { return work_.size(); }

private:
    std::vector<std::function<void()>> work_;
};

}  // namespace lumi
