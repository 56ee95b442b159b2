#pragma once

#include <string>
#include <string_view>

#include "platform/value/Value.h"

namespace lumi::json {

struct WriteOptions {
    // Write every character outside ASCII as \uXXXX (surrogate pairs above U+FFFF), so the
    // text survives any transport; off, UTF-8 passes through unchanged.
    bool escapeNonAscii = true;
    // The tagged form the data tools print: a typed object's class name as a first member
    // "_type", byte arrays as {"_bytes": base64}, dates as {"_date": ms}, {"_ref": true} where a
    // cycle closes, and undefined members kept as null (a dump shows every member). Without it
    // class names are dropped, byte arrays are base64 text, dates are their milliseconds, a
    // cycle closes with null and undefined members are left out.
    bool tagged = false;
};

// Compact JSON text of a value, members in their order. Undefined members of an object are
// left out (kept as null in the tagged form) and undefined elements are written as null, as
// JavaScript does; NaN and the
// infinities, which JSON cannot express, become null. An array's associative part, which JSON
// arrays cannot hold, turns the array into an object of index keys followed by those members.
std::string write(const Value& value, const WriteOptions& options = {});

// Appends text as a quoted JSON string.
void appendQuoted(std::string& out, std::string_view text, bool escapeNonAscii = true);

std::string base64(std::string_view bytes);

}  // namespace lumi::json
