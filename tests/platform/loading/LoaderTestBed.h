/*
 * Gives loader tests a world that moves only when told to. A test scripts answers through the fake
 * transport or writes files to the memory folders, builds loaders on the shared context, starts
 * them and then steps frames. LoaderEventLog turns the resulting events into text lines, so order
 * and content can be compared at once.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/error/UncaughtErrors.h"
#include "platform/files/MemoryFolder.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageDecoder.h"
#include "platform/loading/Loader.h"
#include "platform/loading/LoaderContext.h"
#include "platform/time/FakeClock.h"

namespace lumi::testing {

// Loaders over the fake transport, two folders in memory and a clock that moves 100 ms a
// frame. A frame polls the loader context, the HTTP client and the image decoder, as the
// application's network phase does.
struct LoaderTestBed {
    static constexpr int64_t FRAME_MS = 100;

    // The member initializers have run by now, so folders, decoder and clock exist when Services
    // is filled; http has to be made here before it.
    LoaderTestBed() {
        auto transport = std::make_unique<FakeHttpTransport>();
        // Taken before the move, which empties transport. The client owns the object, so this
        // pointer is valid only as long as the client lives.
        fake = transport.get();
        http = std::make_shared<HttpClient>(std::move(transport));
        LoaderPolicy policy;
        policy.trustUrl("http://assets.example/");
        context = std::make_shared<LoaderContext>(
            LoaderContext::Services{http, application, storage, images, clock}, policy);
        UncaughtErrors::setHook([this](const UncaughtError& e) { uncaught.push_back(e.message); });
    }
    // The hook captures this, so it must be cleared before uncaught is destroyed. Beds should not
    // overlap, as the first to go clears the hook for both.
    ~LoaderTestBed() { UncaughtErrors::setHook(nullptr); }

    void frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first, so whatever is polled sees this frame's time. The context
            // goes before the client, so a request made in its poll can go out in the same frame.
            clock->advance(FRAME_MS);
            context->poll();
            http->poll();
            images->poll();
        }
    }

    template <typename T>
    std::shared_ptr<T> make(const std::string& url) {
        return std::make_shared<T>(context, url);
    }

    FakeHttpTransport* fake = nullptr;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<MemoryFolder> application = std::make_shared<MemoryFolder>();
    std::shared_ptr<MemoryFolder> storage = std::make_shared<MemoryFolder>();
    std::shared_ptr<ImageDecoder> images = std::make_shared<ImageDecoder>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<LoaderContext> context;
    std::vector<std::string> uncaught;
};

// Every event of one item as a line, in order.
struct LoaderEventLog {
    std::vector<std::string> lines;
    std::vector<LoaderHttpStatus> statuses;
    // Both kinds of error share this list; the matching text line tells them apart.
    std::vector<LoaderError> errors;

    // The callbacks capture this, so the log must neither move nor die while the item can still
    // emit.
    void watch(LoaderItem& item) {
        item.open.add([this] { lines.push_back("open"); });
        item.httpStatus.add([this](const LoaderHttpStatus& s) {
            statuses.push_back(s);
            lines.push_back("httpStatus " + std::to_string(s.status));
        });
        item.progress.add([this](uint64_t loaded, uint64_t total) {
            lines.push_back("progress " + std::to_string(loaded) + "/" + std::to_string(total));
        });
        item.complete.add([this] { lines.push_back("complete"); });
        item.ioError.add([this](const LoaderError& e) {
            errors.push_back(e);
            lines.push_back("ioError " + std::to_string(e.number));
        });
        item.securityError.add([this](const LoaderError& e) {
            errors.push_back(e);
            lines.push_back("securityError " + std::to_string(e.number));
        });
    }
    bool finished() const {
        // "Error" occurs in both error lines and in no other, so one search covers both kinds. The
        // result turns false again once a reload appends "open".
        return !lines.empty() && (lines.back() == "complete" || lines.back().find("Error") != std::string::npos);
    }
};

}  // namespace lumi::testing
