#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/json/JsonReader.h"
#include "platform/value/Value.h"

namespace lumi::devserver {

// Reads a content file that must hold a JSON object; an error text when it cannot.
inline std::optional<std::string> readJson(const std::filesystem::path& path, Value& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path.string();
    std::stringstream text;
    text << in.rdbuf();
    json::ParseResult parsed = json::parse(text.str());
    if (!parsed.ok() || !parsed.value.asObject()) return path.string() + " is not a JSON object";
    out = std::move(parsed.value);
    return std::nullopt;
}

}  // namespace lumi::devserver
