// Reads arbitrary bytes as AMF3. Whatever decodes is printed in the tagged JSON form, written
// back with the writer and read again: the second read must succeed (unless the shorter form
// passes the budget of what it may derive) and print the same, since the writer keeps every
// value, every sharing and every cycle. Decoded cycles hold back references only, so
// LeakSanitizer reports any graph that does not free itself.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/amf3/Amf3Reader.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/json/JsonWriter.h"
#include "tools/amfdump/AmfDump.h"

namespace {

// Shared objects print in full at every place, so a small input can stand for a vast text.
constexpr std::size_t kPrintLimit = 100'000;

std::string printed(const lumi::Value& v) {
    if (lumi::tools::printedValueCount(v, kPrintLimit) > kPrintLimit) return {};
    return lumi::json::write(v, {.tagged = true});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const lumi::Amf3Reader reader;
    const lumi::Amf3Result first = reader.read(std::span<const uint8_t>(data, size));
    if (!first.ok()) {
        if (first.error->offset > size || first.error->message.empty()) std::abort();
        return 0;
    }
    if (first.consumed > size) std::abort();
    const std::string text = printed(first.value);

    const lumi::Amf3WriteResult written = lumi::Amf3Writer().write(first.value);
    if (!written.ok()) std::abort();
    const lumi::Amf3Result second = reader.read(std::span<const uint8_t>(written.bytes));
    // The written form may be shorter than the input it came from, and the reader's budget
    // for what a value derives shrinks with it: past that budget alone, the second read may
    // refuse what the first took.
    if (!second.ok() && second.error->message.starts_with("the decoded value exceeds ")) return 0;
    if (!second.ok() || second.consumed != written.bytes.size()) std::abort();
    if (printed(second.value) != text) std::abort();
    return 0;
}
