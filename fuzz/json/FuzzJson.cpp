// Any bytes given to the JSON reader give a value or an error with a position inside the
// text; a value writes out as JSON that reads back to the same text. The reader's two paths
// agree: a text the checked reader reads, the tree reader reads to the same tree, and the tree
// reader reads no text the checked reader refuses but for numbers in range that RapidJSON
// refuses for their exponent ("0e400").
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/json/CheckedReader.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/json/TreeReader.h"

using namespace lumi;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lenient = json::parse(text);
    const auto strict = json::parse(text, {.strict = true});
    for (const auto* result : {&lenient, &strict}) {
        if (result->ok()) continue;
        const auto& e = *result->error;
        check(e.offset <= size && e.line >= 1 && e.column >= 1 && e.column <= e.offset + 1);
        check(!e.message.empty() && result->value.isUndefined());
    }
    // The modes differ only in a leading byte-order mark.
    check(lenient.ok() == strict.ok() || (text.starts_with("\xEF\xBB\xBF") && !strict.ok()));
    const bool bom = text.starts_with("\xEF\xBB\xBF");
    const auto tree = json::TreeReader::read(text.substr(bom ? 3 : 0));
    const auto checked = json::parseChecked(text, {});
    if (checked.ok()) check(tree && json::write(*tree) == json::write(checked.value));
    else if (tree) check(checked.error->message == "number out of the range of a double");
    if (!lenient.ok()) return 0;

    const std::string written = json::write(lenient.value);
    const auto again = json::parse(written, {.strict = true});
    check(again.ok() && json::write(again.value) == written);
    check(json::write(lenient.value, {.escapeNonAscii = false}) == json::write(again.value, {.escapeNonAscii = false}));

    const std::string tagged = json::write(json::readTagged(again.value), {.tagged = true});
    check(json::parse(tagged).ok());
    return 0;
}
