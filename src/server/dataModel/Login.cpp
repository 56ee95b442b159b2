/*
 * Turns the stored text of one login into readable answers. The capability text is kept encoded,
 * and os(), resolution() and version() scan it anew through capability() on each call, so they
 * follow a change of flashInfo at once. The application id takes the other way: setAppId() parses
 * it on writing, and appId() and network() read the parsed parts. The record description exposes
 * the derived answers as read-only next to the stored fields.
 */
#include "server/dataModel/Login.h"

#include "core/record/RecordClass.h"
#include "server/dataModel/IOSDeviceTypes.h"

namespace lumi {
namespace {

// Gives 0 to 15 for a hexadecimal digit in either letter case and -1 for another character, by
// which percentDecoded() detects a broken escape.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent-escapes decoded; a "%" that starts no escape stays as it is.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign: in "%41" the test 0 + 2 < 3 holds and 4 *
        // 16 + 1 = 65 gives "A", while "%4" is copied unchanged.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = hexDigit(text[i + 1]);
            const int lo = hexDigit(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

}  // namespace

const ClassInfo& Login::classInfo() {
    static const ClassInfo info = RecordClass<Login>("dataModel.Login")
                                      .field("clientVersion", &Login::clientVersion)
                                      .field("serverVersion", &Login::serverVersion)
                                      .field("platform", &Login::platform)
                                      .field("flashInfo", &Login::flashInfo)
                                      .field("networkUserId", &Login::networkUserId)
                                      .field("time", &Login::time)
                                      .field("ipAddress", &Login::ipAddress)
                                      .accessor("appId", &Login::appId, &Login::setAppId)
                                      .readOnly("os", &Login::os)
                                      .readOnly("resolution", &Login::resolution)
                                      .readOnly("version", &Login::version)
                                      .readOnly("network", &Login::network)
                                      .build();
    return info;
}

std::optional<std::string> Login::appId() const {
    // An id with both parts unset reads as none; with one part set the colon stays, so the network
    // "WEB" alone gives ":WEB".
    if (!appId_ || (!appId_->product && !appId_->network)) return std::nullopt;
    return appId_->product.value_or("") + ":" + appId_->network.value_or("");
}

void Login::setAppId(std::optional<std::string> text) {
    if (!text) {
        appId_.reset();
        return;
    }
    appId_ = std::make_shared<AppId>();
    appId_->init(*text);
}

std::optional<std::string> Login::capability(std::string_view key) const {
    if (!flashInfo) return std::nullopt;
    std::string_view rest = *flashInfo;
    while (!rest.empty()) {
        const std::size_t amp = rest.find('&');
        // The text is split before it is decoded, so "%26" and "%3D" inside a value remain data
        // and do not act as separators.
        const std::string_view pair = rest.substr(0, amp);
        // Moving past the pair before testing it lets the continue below advance the loop, also
        // over an empty pair as in "a=1&&b=2".
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        const std::size_t eq = pair.find('=');
        const std::string name = percentDecoded(pair.substr(0, eq));
        if (name != key) continue;
        // The first matching key wins, and a key without "=" gives an empty string, which differs
        // from none.
        return eq == std::string_view::npos ? std::string() : percentDecoded(pair.substr(eq + 1));
    }
    return std::nullopt;
}

std::string Login::os() const {
    if (!flashInfo) return {};
    const std::string value = capability("OS").value_or("");
    if (value.rfind("iPhone OS", 0) != 0) return value;
    // The prefix test above guarantees a space, the one in "iPhone OS", so this search succeeds.
    const std::size_t space = value.rfind(' ');
    std::string prefix = value.substr(0, space);
    const std::string identifier = value.substr(space + 1);
    if (const std::size_t at = prefix.find("iPhone "); at != std::string::npos) prefix.replace(at, 7, "i");
    const auto model = IOSDeviceTypes::modelName(identifier);
    // An identifier the table lacks gives back the untouched text, not the shortened prefix.
    if (!model) return value;
    return prefix + " - " + std::string(*model);
}

std::string Login::resolution() const {
    if (!flashInfo) return {};
    return capability("R").value_or("") + " " + capability("DP").value_or("") + " DPI";
}

std::string Login::version() const {
    if (!flashInfo) return {};
    return capability("V").value_or("");
}

std::string Login::network() const {
    // An empty network counts as absent here, although appId() still writes it out as the empty
    // part after the colon.
    if (appId_ && appId_->network && !appId_->network->empty()) return *appId_->network;
    return std::string(DEFAULT_NETWORK);
}

}  // namespace lumi
