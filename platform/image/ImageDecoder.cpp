/*
 * Queues decode requests and works them off in order at the next poll. Each job is shared by the
 * queue and the Connection given to the caller. A disconnect therefore still reaches a job that
 * poll has already taken off the queue, and an earlier completion can cancel a later one.
 */
#include "platform/image/ImageDecoder.h"

#include "platform/error/UncaughtErrors.h"
#include "platform/image/ImageCodec.h"

namespace lumi {

struct ImageDecoder::Job : Connection::Body {
    Bytes bytes;
    Completion done;
    bool active = true;
    void disconnect() override {
        active = false;
        done = nullptr;
        bytes.reset();
    }
    bool connected() const override { return active; }
};

ImageDecoder::ImageDecoder() = default;

ImageDecoder::~ImageDecoder() {
    for (auto& j : jobs_) j->disconnect();
}

Connection ImageDecoder::decode(Bytes bytes, Completion done) {
    auto job = std::make_shared<Job>();
    job->bytes = bytes ? std::move(bytes) : std::make_shared<const std::vector<uint8_t>>();
    job->done = std::move(done);
    jobs_.push_back(job);
    return Connection(job);
}

void ImageDecoder::poll() {
    std::deque<std::shared_ptr<Job>> due;
    due.swap(jobs_);
    for (auto& job : due) {
        if (!job->active) continue;
        LoadResult<PixelBuffer> result = ImageCodec::decode(*job->bytes);
        // Moved to a local first, so a disconnect from inside the completion cannot destroy the
        // function while it runs.
        Completion done = std::move(job->done);
        job->active = false;
        job->bytes.reset();
        if (done) UncaughtErrors::runGuarded([&] { done(result); });
    }
}

// Cancelled jobs stay queued until the next poll, so they are left out of the count.
std::size_t ImageDecoder::pending() const {
    std::size_t n = 0;
    for (const auto& j : jobs_) n += j->active ? 1 : 0;
    return n;
}

}  // namespace lumi
