/*
 * Plays scripted answers back as transport events, counting time in pumps instead of reading a
 * clock. start() pairs a transfer with the front of the script, so an answer has to be scripted
 * before the start() that is to use it. Each pump() then turns every due transfer into the events
 * of one step: the status once, a piece of the body with its progress, and at the end a completion
 * or an error.
 */
#include "platform/http/FakeHttpTransport.h"

#include <algorithm>

#include "platform/http/HttpResponseHeaders.h"

namespace lumi {
namespace {

// A length that stoull cannot convert, such as "abc" or a number out of range, falls back to the
// body's size.
uint64_t totalOf(const FakeHttpAnswer& answer) {
    const auto length = HttpResponseHeaders(answer.headers).find("Content-Length");
    if (length) {
        try {
            return std::stoull(*length);
        } catch (...) {
        }
    }
    return answer.body.size();
}

}  // namespace

void FakeHttpTransport::start(uint64_t transfer, HttpWireRequest request) {
    sent_.push_back(std::move(request));
    FakeHttpAnswer answer;
    if (script_.empty()) {
        answer.neverAnswers = true;
    } else {
        answer = std::move(script_.front());
        script_.pop_front();
    }
    // A negative delay counts as 0. With frame_ at 4, a delay of 0 is due at frame 5, the very
    // next pump, and a delay of 2 at frame 7.
    const uint64_t delay = static_cast<uint64_t>(std::max(answer.delayFrames, 0));
    active_.push_back({transfer, frame_ + 1 + delay, std::move(answer)});
}

void FakeHttpTransport::cancel(uint64_t transfer) {
    const auto before = active_.size();
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](const Active& a) { return a.transfer == transfer; }),
                  active_.end());
    // Cancelling a transfer that has already finished, or was never started, is not counted.
    if (active_.size() != before) ++cancelled_;
}

void FakeHttpTransport::pump(std::vector<HttpTransportEvent>& out) {
    ++frame_;
    // Unfinished transfers are moved here in their order; a finished one is dropped by not being
    // moved.
    std::vector<Active> waiting;
    for (Active& a : active_) {
        if (a.answer.neverAnswers || a.dueFrame > frame_) {
            waiting.push_back(std::move(a));
            continue;
        }
        using Kind = HttpTransportEvent::Kind;
        if (!a.statusSent && (!a.answer.failure || a.answer.statusBeforeFailure)) {
            HttpTransportEvent status;
            status.transfer = a.transfer;
            status.kind = Kind::Status;
            status.status = a.answer.status;
            status.headers = a.answer.headers;
            out.push_back(std::move(status));
        }
        a.statusSent = true;
        if (a.answer.failure) {
            HttpTransportEvent error;
            error.transfer = a.transfer;
            error.kind = Kind::Error;
            error.error = *a.answer.failure;
            out.push_back(std::move(error));
            continue;
        }
        const std::string& body = a.answer.body;
        const int pieces = std::max(a.answer.chunks, 1);
        // The last piece runs to the body's end, so rounding loses nothing: 10 bytes in 3 pieces
        // end at 3, 6 and 10.
        const std::size_t end = a.piecesSent + 1 >= pieces ? body.size() : body.size() * (a.piecesSent + 1) / pieces;
        HttpTransportEvent data;
        data.transfer = a.transfer;
        data.kind = Kind::Data;
        data.body.assign(body.begin() + static_cast<std::ptrdiff_t>(a.offset), body.begin() + static_cast<std::ptrdiff_t>(end));
        out.push_back(std::move(data));
        a.offset = end;
        ++a.piecesSent;
        HttpTransportEvent progress;
        progress.transfer = a.transfer;
        progress.kind = Kind::Progress;
        progress.loaded = a.offset;
        progress.total = totalOf(a.answer);
        out.push_back(progress);
        if (a.piecesSent < pieces) {
            waiting.push_back(std::move(a));
            continue;
        }
        HttpTransportEvent complete;
        complete.transfer = a.transfer;
        complete.kind = Kind::Complete;
        out.push_back(std::move(complete));
    }
    active_ = std::move(waiting);
}

}  // namespace lumi
