#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/value/Value.h"

namespace lumi::tools {

struct DumpOptions {
    // A shared object prints in full at every place it occurs, so a small file can stand for
    // an enormous text; past this many printed values the dump fails instead.
    std::size_t maxPrintedValues = 20'000'000;
};

struct DumpResult {
    // The value as tagged JSON (the data tools' printed form).
    std::string json;
    // Why the bytes could not be dumped ("<what> at offset <n>" for a decode failure).
    std::optional<std::string> error;
    // Bytes after the value, which the dump does not show.
    std::size_t trailingBytes = 0;

    bool ok() const { return !error; }
};

// Decodes one AMF3 value (with the standard class aliases) and prints it as tagged JSON: a
// typed object's class as a first member "_type", byte arrays as {"_bytes": base64}, dates as
// {"_date": ms}, undefined as null, an array with an associative part as an object of index
// keys, a shared object in full at every place and {"_ref": true} where a cycle closes.
DumpResult dumpAmf3(std::span<const uint8_t> bytes, const DumpOptions& options = {});

// How many values the tagged JSON of value prints, counting shared objects at every place;
// stops counting past limit (returning limit + 1), so it is cheap for any graph.
std::size_t printedValueCount(const Value& value, std::size_t limit);

// The command: `amfdump FILE` or `amfdump -` (standard input). Prints the JSON and a newline
// on out and returns 0; prints the error on err and returns 1 when the input does not decode,
// 2 on wrong usage.
int amfdumpMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace lumi::tools
