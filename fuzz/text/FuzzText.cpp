// Texts that arrive from players, the server and stored data: filtering, placeholders,
// versions and UTF-8 decoding never read out of bounds, and their results keep their promises.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/util/StringUtil.h"
#include "core/util/Utf8.h"
#include "core/util/VersionUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is a pattern, the rest the text it works on.
    const std::size_t cut = input.find('\n');
    const std::string_view pattern = input.substr(0, cut);
    const std::string_view text = cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1);

    const std::string kept = lumi::StringUtil::restrict(text, pattern);
    if (!lumi::utf8::isValid(kept)) std::abort();  // filtering always leaves UTF-8

    if (const auto points = lumi::utf8::decode(input)) {
        std::string again;
        for (const char32_t c : *points) lumi::utf8::append(again, c);
        if (again != input) std::abort();
    }

    lumi::StringUtil::substitute(text, {lumi::Value(std::string(pattern)), lumi::Value(1)});
    lumi::StringUtil::trimArrayElements(text, pattern);
    lumi::StringUtil::hashCode(input);

    const int forward = lumi::VersionUtil::compare(pattern, text);
    const int backward = lumi::VersionUtil::compare(text, pattern);
    if ((forward > 0) != (backward < 0) || (forward == 0) != (backward == 0)) std::abort();
    return 0;
}
