#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/event/Connection.h"
#include "platform/texture/LoadResult.h"
#include "platform/texture/PixelBuffer.h"

namespace lumi {

// The asynchronous image decoder: a request completes on a later frame, from poll(), which
// the application shell calls once a frame with the other deferred results. A request made
// before a poll completes in it; one made while it runs (from a completion) waits for the
// next. Completions run through UncaughtErrors; disconnecting a request's connection cancels
// it, so a completion never reaches a requester that went away.
class ImageDecoder {
public:
    using Bytes = std::shared_ptr<const std::vector<uint8_t>>;
    using Completion = std::function<void(const LoadResult<PixelBuffer>&)>;

    ImageDecoder();
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    Connection decode(Bytes bytes, Completion done);
    void poll();
    std::size_t pending() const;

private:
    struct Job;
    std::deque<std::shared_ptr<Job>> jobs_;
};

}  // namespace lumi
