/*
 * Checks an address and hands it unchanged to the opener program; a result of ok means that the
 * opener was started, not that a page was shown.
 */
#include "platform/device/SystemBrowser.h"

#include <cctype>

namespace lumi {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool SystemBrowser::isOpenable(std::string_view url) {
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) return false;
    }
    const std::string start = lower(url.substr(0, 8));
    std::size_t hostAt = 0;
    if (start.rfind("http://", 0) == 0) hostAt = 7;
    else if (start.rfind("https://", 0) == 0) hostAt = 8;
    else return false;
    // A scheme followed by nothing, or at once by a path, query or fragment, has no host.
    return hostAt < url.size() && url[hostAt] != '/' && url[hostAt] != '?' && url[hostAt] != '#';
}

SystemBrowser::Result SystemBrowser::open(std::string_view url) {
    if (!isOpenable(url)) return {false, "only http and https addresses are opened"};
    if (!launcher_.launch({opener_, std::string(url)})) return {false, "the browser could not be started"};
    return {true, {}};
}

}  // namespace lumi
