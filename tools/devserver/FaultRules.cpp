/*
 * Parses fault descriptions and keeps the list that requests are matched against. The parsers are
 * static and touch only their arguments, so they need no lock; add, clear and take share the
 * mutex. Paths lose their leading slashes both when stored and when looked up, which lets
 * "/user/login" and "user/login" meet.
 */
#include "tools/devserver/FaultRules.h"

#include <charconv>

namespace lumi::devserver {
namespace {

std::string withoutSlash(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return std::string(path);
}

// Splits at the last "=", so a path may contain one: "a=b=5" gives the path "a=b" and the number
// 5. Negative numbers, empty numbers and empty paths are refused, and the path is written only on
// success.
std::optional<std::string> parseNumber(std::string_view text, const char* what, int64_t& out, Fault& fault) {
    const std::size_t eq = text.rfind('=');
    if (eq == std::string_view::npos || eq == 0) return std::string("expected PATH=") + what + ", got \"" + std::string(text) + "\"";
    const std::string_view number = text.substr(eq + 1);
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), out);
    if (ec != std::errc() || end != number.data() + number.size() || out < 0) {
        return std::string("not a ") + what + ": \"" + std::string(number) + "\"";
    }
    fault.path = withoutSlash(text.substr(0, eq));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> FaultRules::parseStatus(std::string_view text, Fault& out) {
    // "PATH=STATUS*TIMES": a window of that many requests, after which the path answers again.
    const std::size_t eq = text.rfind('=');
    const std::size_t star = text.rfind('*');
    // A star counts only after the last "=", so one inside the path stays there.
    // "user/login=503*2" sets times to 2 and leaves "user/login=503" to parse; without a star,
    // times keeps its default.
    if (star != std::string_view::npos && eq != std::string_view::npos && star > eq) {
        const std::string_view times = text.substr(star + 1);
        int timesValue = 0;
        const auto [end, ec] = std::from_chars(times.data(), times.data() + times.size(), timesValue);
        if (ec != std::errc() || end != times.data() + times.size() || timesValue < 1) {
            return "not a number of requests: \"" + std::string(times) + "\"";
        }
        out.times = timesValue;
        text = text.substr(0, star);
    }
    int64_t status = 0;
    if (auto error = parseNumber(text, "STATUS", status, out)) return error;
    // The path, and any count, are already in out by now, so a caller must discard the fault when
    // an error comes back.
    if (status < 100 || status > 599) return "not an HTTP status: " + std::to_string(status);
    out.status = static_cast<int>(status);
    return std::nullopt;
}

std::optional<std::string> FaultRules::parseDelay(std::string_view text, Fault& out) {
    return parseNumber(text, "MS", out.delayMs, out);
}

// Splits at the first "=", unlike the numeric forms, because the message may contain more of them.
std::optional<std::string> FaultRules::parseFail(std::string_view text, Fault& out) {
    const std::size_t eq = text.find('=');
    if (eq == std::string_view::npos || eq == 0) return "expected PATH=MESSAGE, got \"" + std::string(text) + "\"";
    std::string_view message = text.substr(eq + 1);
    const std::size_t star = message.rfind('*');
    if (star != std::string_view::npos) {
        const std::string_view times = message.substr(star + 1);
        int timesValue = 0;
        const auto [end, ec] = std::from_chars(times.data(), times.data() + times.size(), timesValue);
        // Only a whole number after the last star is a count: "a=Busy*3" fails three times with
        // "Busy", while "a=5*x" keeps "5*x" as its message.
        if (ec == std::errc() && end == times.data() + times.size()) {
            if (timesValue < 1) return "not a number of requests: \"" + std::string(times) + "\"";
            out.times = timesValue;
            message = message.substr(0, star);
        }
    }
    out.path = withoutSlash(text.substr(0, eq));
    out.failMessage = std::string(message);
    return std::nullopt;
}

void FaultRules::add(Fault fault) {
    fault.path = withoutSlash(fault.path);
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(fault));
}

void FaultRules::clear() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

std::optional<Fault> FaultRules::take(std::string_view path) {
    const std::string key = withoutSlash(path);
    std::lock_guard lock(mutex_);
    // Searches newest first. A spent fault stays in the list with times 0 and is skipped, which
    // uncovers an older one for the same path; -1 is never counted down.
    for (auto it = faults_.rbegin(); it != faults_.rend(); ++it) {
        if (it->path != key || it->times == 0) continue;
        // Copied before the countdown, so the caller's fault shows the count including this
        // request and is unaffected by a later clear().
        Fault fault = *it;
        if (it->times > 0) --it->times;
        return fault;
    }
    return std::nullopt;
}

}  // namespace lumi::devserver
