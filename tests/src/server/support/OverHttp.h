#pragma once

// Services on real sockets against the local game server: frames until an answer is in, and a
// guest signed in on the client under test. A bed is a service test bed: `frame()` and
// `makeService()`. Time-outs and retries still run on the test's
// clocks; only the network is real.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/http/HttpRequest.h"
#include "platform/value/Object.h"
#include "platform/value/Value.h"

namespace lumi::testing {

// Runs frames until the condition holds; the real-time bound only keeps a broken network from
// hanging the suite.
template <typename Bed, typename Condition>
bool framesUntil(Bed& bed, Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        bed.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A new guest of the device on the local server, whose session the client's cookie jar then
// carries: asks for a creation token and creates the guest. `framesUntil(condition)` runs the
// caller's frames until the condition holds, false when it gives up. The guest's user id, empty
// (and a failure) when the server made none.
template <typename Bed, typename FramesUntil>
std::string createGuest(Bed& bed, const std::string& device, FramesUntil framesUntil) {
    auto account = bed.makeService();
    account->standard = false;
    std::string token;
    account->request("user/requestcreate", Value(), HttpMethod::Post, Value(), [&](const std::vector<Value>& args) {
        if (!args.empty() && args[0].isString()) token = std::string(*args[0].asString());
    });
    if (!framesUntil([&] { return !token.empty(); })) {
        ADD_FAILURE() << "no creation token";
        return {};
    }
    account->standard = true;
    account->answers.clear();
    auto form = Object::make();
    form->set("createToken", Value(token));
    form->set("vtgDevice", Value(device));
    account->request("user/createguest2", Value(form));
    if (!framesUntil([&] { return !account->answers.empty(); })) {
        ADD_FAILURE() << "no guest created";
        return {};
    }
    return std::string(account->answers.back()["userId"].asString().value_or(""));
}

// The same on the bed's own frames.
template <typename Bed>
std::string signInGuest(Bed& bed, const std::string& device) {
    return createGuest(bed, device, [&](const auto& done) { return framesUntil(bed, done); });
}

}  // namespace lumi::testing
