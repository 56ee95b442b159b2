#pragma once

// Services on real sockets against the local game server: frames until an answer is in, and a
// guest signed in on the client under test. Time-outs and retries still run on the test's
// clocks; only the network is real.
#include <chrono>
#include <string>
#include <thread>

#include "platform/http/HttpRequest.h"
#include "platform/value/Object.h"
#include "src/server/support/ServiceTestBed.h"

namespace lumi::testing {

// Runs frames until the condition holds; the real-time bound only keeps a broken network from
// hanging the suite.
template <typename Condition>
bool framesUntil(ServiceTestBed& bed, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        bed.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A new guest of the device, signed in on the client under test, whose cookie jar then carries
// the session that later requests need; the guest's user id, or empty when the sign-in failed.
inline std::string signInGuest(ServiceTestBed& bed, const std::string& device) {
    auto service = bed.makeService();
    service->standard = false;
    std::string token;
    service->request("user/requestcreate", Value(), HttpMethod::Post, Value(), [&](const std::vector<Value>& args) {
        if (!args.empty() && args[0].isString()) token = std::string(*args[0].asString());
    });
    if (!framesUntil(bed, [&] { return !token.empty(); })) return {};
    service->standard = true;
    auto form = Object::make();
    form->set("createToken", Value(token));
    form->set("vtgDevice", Value(device));
    service->answers.clear();
    service->request("user/createguest2", Value(form));
    if (!framesUntil(bed, [&] { return !service->answers.empty(); })) return {};
    const auto id = service->answers.back()["userId"].asString();
    return id ? std::string(*id) : std::string();
}

}  // namespace lumi::testing
