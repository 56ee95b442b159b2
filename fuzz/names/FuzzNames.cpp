// Names and addresses that arrive from outside: a file name accepted for a folder never
// leaves it, a request either encodes or is refused with the project's error, and capability
// text always decodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/device/DeviceInfo.h"
#include "platform/device/SystemBrowser.h"
#include "platform/error/Error.h"
#include "platform/files/RelativePath.h"
#include "platform/http/HttpWireRequest.h"

// Feeds one text to the path check, the UTF-8 and capability readers, the request encoder and the
// browser's address check, and aborts when an accepted result breaks its rule. The steps share
// only the input text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const auto checked = lumi::checkRelativePath(text);
    if (checked.ok()) {
        const std::string& name = checked.value();
        // The added slashes let one search find a segment anywhere: "a/.." becomes "/a/../" and
        // matches, while "..a" becomes "/..a/" and does not.
        const std::string wrapped = "/" + name + "/";
        if (name.front() == '/' || name.find('\0') != std::string::npos || wrapped.find("/../") != std::string::npos ||
            wrapped.find("/./") != std::string::npos || wrapped.find("//") != std::string::npos) {
            std::abort();
        }
    }
    lumi::isValidUtf8(text);
    lumi::decodeCapabilities(text);

    lumi::HttpRequest request;
    // "a\nb\nc" gives the URL "a" and the header value "b\nc", so line breaks can reach the
    // header.
    const auto split = text.find('\n');
    request.url = std::string(text.substr(0, split));
    if (split != std::string_view::npos) request.headers.push_back({"X-Fuzz", std::string(text.substr(split + 1))});
    request.form.emplace_back(std::string(text), std::string(text));
    try {
        const lumi::HttpWireRequest wire = lumi::prepareRequest(request);
        for (const auto& h : wire.headers) {
            // The length 3 keeps the NUL in the set; a plain literal would end before it.
            if (h.value.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) std::abort();
        }
    } catch (const lumi::Error&) {
    }
    if (lumi::SystemBrowser::isOpenable(text) && text.find_first_of(" \r\n") != std::string_view::npos) std::abort();
    return 0;
}
