// Texts that layouts and data hand to text fields and text inputs: the HTML subset, lossy UTF-8,
// input restrictions and the native field's line breaking never read out of bounds, never
// hang, and keep their promises (one style per character, valid UTF-8 out).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/devicefont/DeviceFonts.h"
#include "platform/devicefont/HtmlText.h"
#include "platform/devicefont/NativeTextField.h"
#include "platform/devicefont/Utf8.h"
#include "platform/ui/TextRestrict.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (bool condense : {false, true}) {
        auto parsed = lumi::HtmlText::parse(input, lumi::CharFormat{}, condense, true);
        if (parsed.chars.size() != parsed.formats.size()) std::abort();
    }
    const std::u32string chars = lumi::utf8::decodeLossy(input);
    if (lumi::utf8::decodeLossy(lumi::utf8::encode(chars)) != chars) std::abort();

    const std::size_t cut = input.find('\n');
    const lumi::ui::TextRestrict restrict(input.substr(0, cut));
    for (char32_t c : restrict.filter(chars))
        if (!restrict.allows(c)) std::abort();

    if (size < 256) {
        static auto fonts = [] {
            auto f = std::make_shared<lumi::DeviceFonts>();
            f->setReporter([](std::string_view, bool) {});
            return f;
        }();
        lumi::NativeTextField field(fonts);
        field.setWordWrap(true);
        field.setWidth(static_cast<double>(size % 97));
        field.setHtmlText(input);
        if (field.numLines() < 1) std::abort();
        if (!(field.textHeight() >= 0)) std::abort();
        field.caretX(static_cast<int>(size));
    }
    return 0;
}
