#include "tools/devserver/DevContent.h"

#include <fstream>
#include <sstream>

#include "platform/json/JsonReader.h"
#include "platform/value/Array.h"
#include "platform/value/Object.h"

namespace lumi::devserver {
namespace {

std::optional<std::string> readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot read " + path.string();
    std::stringstream buffer;
    buffer << in.rdbuf();
    out = buffer.str();
    return std::nullopt;
}

std::optional<std::string> readObject(const std::filesystem::path& path, Ref<Object>& out) {
    std::string text;
    if (auto error = readFile(path, text)) return error;
    const json::ParseResult parsed = json::parse(text);
    out = parsed.ok() ? parsed.value.asObject() : nullptr;
    if (!out) return path.string() + " is not a JSON object" + (parsed.error ? ": " + parsed.error->message : "");
    return std::nullopt;
}

// A figure as the specs give it: a plain number, or the "default" entry of a map of
// experiment variants.
std::optional<double> figure(const Object& o, std::string_view key) {
    const Value& v = o.get(key);
    if (const auto n = v.asNumber()) return *n;
    if (const auto variants = v.asObject()) {
        if (const auto n = variants->get("default").asNumber()) return *n;
    }
    return std::nullopt;
}

// Unlike a figure with a default, one read through here has to be present; the error names the
// file and the key, and out keeps its old value.
std::optional<std::string> require(const Object& o, std::string_view key, const std::string& file, double& out) {
    const auto n = figure(o, key);
    if (!n) return file + " has no number \"" + std::string(key) + "\"";
    out = *n;
    return std::nullopt;
}

// A subfolder that holds a Manifest.json gives one entry, keyed by the folder's name. The JSON is
// parsed just to check that it is an object; what is kept is the file's text as it stands.
std::optional<std::string> readManifests(const std::filesystem::path& dir, std::map<std::string, std::string>& out) {
    std::error_code ec;
    // A folder that cannot be opened gives an iterator already at its end, so the loop is skipped
    // and ec is reported after it.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::filesystem::path manifest = entry.path() / "Manifest.json";
        if (!entry.is_directory() || !std::filesystem::exists(manifest)) continue;
        Ref<Object> checked;
        if (auto error = readObject(manifest, checked)) return error;
        if (auto error = readFile(manifest, out[entry.path().filename().string()])) return error;
    }
    if (ec) return "cannot read " + dir.string() + ": " + ec.message();
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DevContent::load(const std::filesystem::path& contentDir,
                                            const std::filesystem::path& assetsDir, DevContent& out) {
    Ref<Object> server, settings, freeChips;
    if (auto error = readObject(contentDir / "Server.json", server)) return error;
    if (const auto v = server->get("version").asString()) out.version = std::string(*v);
    if (const auto v = server->get("staticDataVersion").asString()) out.staticDataVersion = std::string(*v);
    if (auto error = require(*server, "rewardTicketChips", "Server.json", out.rewardTicketChips)) return error;
    if (const auto v = server->get("ftueSlotID").asNumber()) out.ftueSlotId = *v;
    const Value& wheel = server->get("dailyWheel");
    for (auto [key, list] : {std::pair{"wedgeValues", &out.wheelWedgeValues}, std::pair{"dayValues", &out.wheelDayValues}}) {
        list->clear();
        const auto values = wheel[key].asArray();
        if (!values) continue;
        for (std::size_t i = 0; i < values->size(); ++i) {
            const auto v = values->at(i).asNumber();
            if (!v) return std::string("Server.json: dailyWheel.") + key + " holds a value that is no number";
            list->push_back(*v);
        }
    }

    if (auto error = readObject(contentDir / "Data" / "GameSettings.json", settings)) return error;
    if (auto error = require(*settings, "startingChips", "GameSettings.json", out.startingChips)) return error;
    if (auto error = require(*settings, "hourlyBonusAmount", "GameSettings.json", out.hourlyChips)) return error;
    if (auto error = readObject(contentDir / "Data" / "FreeChipSpec.json", freeChips)) return error;
    if (auto error = require(*freeChips, "chipDripMinutes", "FreeChipSpec.json", out.chipDripMinutes)) return error;

    out.superWheelValues.clear();
    if (std::filesystem::exists(contentDir / "Data" / "SuperWheelSpec1.json")) {
        Ref<Object> superWheel;
        if (auto error = readObject(contentDir / "Data" / "SuperWheelSpec1.json", superWheel)) return error;
        const auto wedges = superWheel->get("weightedWheels")["default"].asArray();
        for (std::size_t i = 0; wedges && i < wedges->size(); ++i) {
            const auto v = wedges->at(i)["element"].asNumber();
            if (!v) return std::string("SuperWheelSpec1.json: a default wedge without a number \"element\"");
            out.superWheelValues.push_back(*v);
        }
    }

    if (auto error = readFile(assetsDir / "Amf" / "Data" / "Data.amf", out.dataBundle)) return error;
    if (auto error = readManifests(assetsDir / "Amf", out.manifests)) return error;
    if (auto error = readManifests(assetsDir / "Amf" / "Uploaded", out.uploadedManifests)) return error;
    if (out.manifests.empty()) return "no Amf/<profile>/Manifest.json under " + assetsDir.string();
    return std::nullopt;
}

}  // namespace lumi::devserver
