#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/IHttpTransport.h"

namespace lumi {

// One scripted answer: what the fake server says and how many polls it takes.
struct FakeHttpAnswer {
    int status = 200;
    std::vector<HttpHeader> headers{};
    std::string body{};
    int delayFrames = 0;                  // 0: the events arrive at the next poll
    std::optional<HttpErrorEvent> failure{};  // the transfer fails instead of completing
    bool statusBeforeFailure = false;       // a failure after the status arrived
    bool neverAnswers = false;              // stays in flight until cancelled
    int chunks = 1;                         // the body arrives in this many pieces, one a poll
};

// A transport for tests: each send takes the next scripted answer (none scripted: the
// request never answers) and records what would have gone on the wire. One pump is one frame.
// Progress totals are the answer's Content-Length header when it has one, else the body's size.
class FakeHttpTransport : public IHttpTransport {
public:
    void script(FakeHttpAnswer answer) { script_.push_back(std::move(answer)); }

    const std::vector<HttpWireRequest>& sent() const { return sent_; }
    int cancelled() const { return cancelled_; }

    void start(uint64_t transfer, HttpWireRequest request) override;
    void cancel(uint64_t transfer) override;
    void pump(std::vector<HttpTransportEvent>& out) override;
    std::size_t activeTransfers() const override { return active_.size(); }

private:
    struct Active {
        uint64_t transfer;
        uint64_t dueFrame;
        FakeHttpAnswer answer;
        bool statusSent = false;
        std::size_t offset = 0;
        int piecesSent = 0;
    };
    std::deque<FakeHttpAnswer> script_;
    std::vector<Active> active_;
    std::vector<HttpWireRequest> sent_;
    uint64_t frame_ = 0;
    int cancelled_ = 0;
};

}  // namespace lumi
