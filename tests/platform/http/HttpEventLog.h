/*
 * Records what an HTTP channel reports, both as readable lines in arrival order and as typed
 * events for closer checks. The handlers from handlers() append to the vectors here, and
 * finished() turns true once a completion or an error has come in.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/http/HttpChannel.h"

namespace lumi::testing {

// Wires a channel's handlers to a list of lines, one per event, in arrival order.
struct HttpEventLog {
    std::vector<std::string> lines;
    std::vector<HttpStatusEvent> statuses;
    std::vector<HttpCompleteEvent> completions;
    std::vector<HttpErrorEvent> errors;

    bool finished() const { return !completions.empty() || !errors.empty(); }

    // The lambdas capture this, so the log has to stay alive and at the same address for as long
    // as the handlers can be called.
    HttpChannel::Handlers handlers() {
        HttpChannel::Handlers h;
        h.onStatus = [this](const HttpStatusEvent& e) {
            statuses.push_back(e);
            lines.push_back("status " + std::to_string(e.status));
        };
        h.onProgress = [this](const HttpProgressEvent& e) {
            // Progress is kept as text alone: 10 loaded of 20 gives "progress 10/20".
            lines.push_back("progress " + std::to_string(e.loaded) + "/" + std::to_string(e.total));
        };
        h.onComplete = [this](const HttpCompleteEvent& e) {
            completions.push_back(e);
            // For a format other than Text the bytes pointer is dereferenced, so it must not be
            // null there.
            lines.push_back("complete " + (e.format == HttpBodyFormat::Text ? e.text : std::string(e.bytes->view())));
        };
        h.onIoError = [this](const HttpErrorEvent& e) {
            errors.push_back(e);
            lines.push_back("io " + std::to_string(e.number));
        };
        h.onSecurityError = [this](const HttpErrorEvent& e) {
            // Shares the list with I/O errors; the prefix in lines tells which handler ran.
            errors.push_back(e);
            lines.push_back("security " + std::to_string(e.number));
        };
        return h;
    }
};

}  // namespace lumi::testing
