/*
 * Fills AnimationVars from a dynamic settings object. fromValue walks the members and hands each
 * to readSetting, which parses it through readNumber or readFlag; these write their output only on
 * success, so defaults survive bad input.
 */
#include "platform/tween/AnimationVars.h"

#include <algorithm>
#include <cmath>

#include "platform/value/Object.h"

namespace lumi {
namespace {

bool readNumber(const Value& v, double& out) {
    if (auto n = v.asNumber(); n && std::isfinite(*n)) {
        out = *n;
        return true;
    }
    return false;
}

bool readFlag(const Value& v, bool& out) {
    if (auto b = v.asBool()) {
        out = *b;
        return true;
    }
    return false;
}

}  // namespace

AnimationVars::AnimationVars() = default;

// A setting given a value of the wrong kind keeps its default.
bool AnimationVars::readSetting(const std::string& key, const Value& value) {
    double n = 0;
    if (key == "delay") {
        readNumber(value, delay);
    } else if (key == "repeatDelay") {
        readNumber(value, repeatDelay);
    } else if (key == "timeScale") {
        readNumber(value, timeScale);
    } else if (key == "repeat") {
        // Any negative count means endless; fractions are cut, so 2.7 gives 2, and the cap at 1e9
        // keeps the conversion within int.
        if (readNumber(value, n)) repeat = n < 0 ? -1 : static_cast<int>(std::min(n, 1e9));
    } else if (key == "yoyo") {
        readFlag(value, yoyo);
    } else if (key == "paused") {
        readFlag(value, paused);
    } else if (key == "reversed") {
        readFlag(value, reversed);
    } else if (key == "autoRemoveChildren") {
        readFlag(value, autoRemoveChildren);
    } else {
        return false;
    }
    // Also true when the value was refused: fromValue then does not list a known key as ignored.
    return true;
}

AnimationVars AnimationVars::fromValue(const Value& settings, std::vector<std::string>* ignored) {
    AnimationVars vars;
    if (auto o = settings.asObject()) {
        for (const auto& [key, value] : o->members()) {
            if (!vars.readSetting(key.str(), value) && ignored) ignored->push_back(key.str());
        }
    }
    return vars;
}

}  // namespace lumi
