#pragma once

#include <string>

namespace lumi {

// Why a load failed: a number and a text for the log. Transport failures keep the
// transport's own number; the loader library's own refusals use the numbers below.
struct LoaderError {
    int number = 0;
    std::string text{};
    int line = 0;  // the line of a document's parse error; 0 for other failures

    static constexpr int BAD_LOCATION = 1001;        // not a URL or on-device location we can load
    static constexpr int HOST_NOT_ALLOWED = 1002;    // an outside host off the allowed list, or not https
    static constexpr int TOO_MANY_REDIRECTS = 1003;
    static constexpr int NOT_FOUND = 1004;           // no such on-device file
    static constexpr int BAD_PATH = 1005;            // an on-device path that would leave its folder
    static constexpr int DECODE_FAILED = 1006;       // the bytes are not a picture or a sound
    static constexpr int PARSE_FAILED = 1007;        // the text is not a well-formed document
    static constexpr int LISTENER_FAILED = 1008;     // a listener of the completion threw
    static constexpr int BODY_TOO_LARGE = 1009;      // longer than the loader's size cap
    static constexpr int BODY_CUT_SHORT = 1010;      // shorter than its announced length
    static constexpr int BAD_TEXT = 1011;            // a text loader's bytes are not UTF-8
    static constexpr int READ_FAILED = 1012;         // the device refused to read a file
};

}  // namespace lumi
