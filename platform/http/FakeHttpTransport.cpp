#include "platform/http/FakeHttpTransport.h"

#include <algorithm>

namespace lumi {

void FakeHttpTransport::start(uint64_t transfer, HttpWireRequest request) {
    sent_.push_back(std::move(request));
    FakeHttpAnswer answer;
    if (script_.empty()) {
        answer.neverAnswers = true;
    } else {
        answer = std::move(script_.front());
        script_.pop_front();
    }
    const uint64_t delay = static_cast<uint64_t>(std::max(answer.delayFrames, 0));
    active_.push_back({transfer, frame_ + 1 + delay, std::move(answer)});
}

void FakeHttpTransport::cancel(uint64_t transfer) {
    const auto before = active_.size();
    active_.erase(std::remove_if(active_.begin(), active_.end(), [&](const Active& a) { return a.transfer == transfer; }),
                  active_.end());
    if (active_.size() != before) ++cancelled_;
}

void FakeHttpTransport::pump(std::vector<HttpTransportEvent>& out) {
    ++frame_;
    std::vector<Active> waiting;
    for (Active& a : active_) {
        if (a.answer.neverAnswers || a.dueFrame > frame_) {
            waiting.push_back(std::move(a));
            continue;
        }
        using Kind = HttpTransportEvent::Kind;
        if (!a.answer.failure || a.answer.statusBeforeFailure) {
            HttpTransportEvent status;
            status.transfer = a.transfer;
            status.kind = Kind::Status;
            status.status = a.answer.status;
            status.headers = a.answer.headers;
            out.push_back(std::move(status));
        }
        if (a.answer.failure) {
            HttpTransportEvent error;
            error.transfer = a.transfer;
            error.kind = Kind::Error;
            error.error = *a.answer.failure;
            out.push_back(std::move(error));
            continue;
        }
        HttpTransportEvent progress;
        progress.transfer = a.transfer;
        progress.kind = Kind::Progress;
        progress.loaded = progress.total = a.answer.body.size();
        out.push_back(progress);
        HttpTransportEvent complete;
        complete.transfer = a.transfer;
        complete.kind = Kind::Complete;
        complete.body.assign(a.answer.body.begin(), a.answer.body.end());
        out.push_back(std::move(complete));
    }
    active_ = std::move(waiting);
}

}  // namespace lumi
