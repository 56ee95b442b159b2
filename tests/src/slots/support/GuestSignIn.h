#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/value/Object.h"
#include "platform/value/Value.h"
#include "src/slots/support/SlotsServiceBed.h"

namespace lumi::testing {

// A new guest on the local server, whose session the client's cookie jar then carries: asks
// for a creation token, creates the guest for `device` and gives the bed's player its id.
// `framesUntil(condition)` runs the caller's frames until the condition holds, false when it
// gives up. Returns the guest's id, empty when the server did not make one.
template <typename FramesUntil>
std::string signInGuest(SlotsServiceBed& bed, const std::string& device, FramesUntil framesUntil) {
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
    std::string userId(account->answers.back()["userId"].asString().value_or(""));
    if (!userId.empty()) bed.player->setPlayerId(userId);
    return userId;
}

}  // namespace lumi::testing
