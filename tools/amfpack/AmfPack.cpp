/*
 * Packs a folder tree into a single AMF3 data bundle: a typed object with an index of entries by
 * relative path and the total size of the source files. amfpackMain parses the options, has
 * packDirectory build the bundle in memory, encodes it and then replaces the output file.
 * packDirectory lists and sorts the files before reading them, and turns each into a byte array, a
 * text string or, where the options ask for it, an object tree parsed from JSON. The first error
 * ends the run, before the output file is touched.
 */
#include "tools/amfpack/AmfPack.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "platform/amf3/Amf3ClassRegistry.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/json/JsonReader.h"
#include "platform/value/Array.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"

namespace lumi::tools {
namespace fs = std::filesystem;

namespace {

// The manifest's name on disk and its entry name in the bundle; packDirectory maps the first to
// the second.
constexpr std::string_view kManifestFile = "__manifest.json";
constexpr std::string_view kManifestEntry = "__manifest";

bool readFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool samePath(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // An error in the comparison counts as "not the same", so an output that does not exist yet
    // skips nothing.
    return !b.empty() && fs::equivalent(a, b, ec);
}

// Typed objects from JSON get their members as sealed members: records of a server class.
void sealTypedObjects(const Value& v) {
    if (auto o = v.asObject()) {
        // Marks all current members as sealed, so this has to run after the object has its full
        // set of members. Untyped objects keep their count but are still searched for typed ones
        // inside.
        if (!o->className.empty()) o->sealedCount = o->size();
        for (const auto& member : o->members()) sealTypedObjects(member.second);
    } else if (auto a = v.asArray()) {
        for (const auto& element : a->dense) sealTypedObjects(element);
    }
}

// A folder name as given on the command line, without "./" or a trailing '/'.
std::string folderPrefix(std::string folder) {
    // "./cfg/" becomes "cfg/", and "." becomes an empty prefix that matches every name. The
    // closing '/' keeps "cfg" from also matching "cfg2/a.json".
    folder = fs::path(folder).lexically_normal().generic_string();
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder == "." ? std::string() : folder + "/";
}

}  // namespace

PackResult packDirectory(const fs::path& dir, const PackOptions& options, const fs::path& skip) {
    PackResult result;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        result.error = "not a folder: " + dir.string();
        return result;
    }
    std::vector<std::pair<std::string, fs::path>> files;
    // A failed step sets ec and ends the loop just as the normal end does; the check after the
    // loop tells the two apart.
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || samePath(it->path(), skip)) continue;
        files.emplace_back(it->path().lexically_relative(dir).generic_string(), it->path());
    }
    if (ec) {
        result.error = "cannot list " + dir.string() + ": " + ec.message();
        return result;
    }
    // Directory iteration has no fixed order; sorting by relative name gives the same tree the
    // same entry order on every run.
    std::sort(files.begin(), files.end());
    const auto named = [&](std::string_view name) {
        return std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
    };
    // Both files would be stored under one entry name, so the clash is refused before anything is
    // read.
    if (named(kManifestFile) && named(kManifestEntry)) {
        result.error = "both " + std::string(kManifestFile) + " and " + std::string(kManifestEntry) + " would be the entry " +
                       std::string(kManifestEntry);
        return result;
    }

    std::vector<std::string> objectPrefixes;
    for (const std::string& folder : options.objectFolders) {
        if (!fs::is_directory(dir / folder, ec)) {
            result.error = "no folder " + folder + " in " + dir.string();
            return result;
        }
        objectPrefixes.push_back(folderPrefix(folder));
    }
    // Tests the name on disk, relative to dir and before the manifest is renamed, since the
    // prefixes are built from folder names in that same form.
    const auto asObject = [&](const std::string& name) {
        return options.jsonObjects || std::any_of(objectPrefixes.begin(), objectPrefixes.end(),
                                                  [&](const std::string& prefix) { return name.starts_with(prefix); });
    };

    auto index = Object::make();
    uint64_t total = 0;
    for (const auto& [name, path] : files) {
        std::vector<uint8_t> bytes;
        if (!readFile(path, bytes)) {
            result.error = "cannot read " + path.string();
            return result;
        }
        // Adds the raw file size, before the bytes are moved away or parsed, so "size" is neither
        // the encoded size nor affected by how JSON is stored.
        total += bytes.size();
        // Just the manifest at the top of dir is renamed; "sub/__manifest.json" keeps its name.
        // The branches below look at path and name, not entry, so the manifest is still handled as
        // a .json file.
        const std::string entry = name == kManifestFile ? std::string(kManifestEntry) : name;
        if (path.extension() != ".json") {
            index->append(entry, Value(ByteArray::make(std::move(bytes))));
        } else if (!asObject(name)) {
            // JSON that is not asked for as objects is stored as its exact text and is not parsed,
            // so a syntax error in it goes unreported.
            index->append(entry, Value(std::string(bytes.begin(), bytes.end())));
        } else {
            const json::ParseResult parsed = json::parse(std::span<const uint8_t>(bytes));
            if (!parsed.ok()) {
                const json::ParseError& e = *parsed.error;
                result.error = "cannot read " + name + " as JSON: " + e.message + " at line " + std::to_string(e.line) +
                               " column " + std::to_string(e.column);
                return result;
            }
            Value content = json::readTagged(parsed.value);
            // Sealing works on the finished tree and has to come before content is moved into the
            // index.
            sealTypedObjects(content);
            index->append(entry, std::move(content));
        }
    }
    auto bundle = Object::make(std::string(Amf3ClassRegistry::kDataBundle));
    bundle->append("index", Value(index));
    bundle->append("size", Value(total));
    // Must equal the number of members appended above, so that "index" and "size" are both sealed;
    // a new sealed member needs a higher count.
    bundle->sealedCount = 2;
    result.bundle = Value(bundle);
    return result;
}

int amfpackMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PackOptions options;
    std::vector<std::string> paths;
    bool usage = false;
    // Options and paths may come in any order. "--objects" as the last argument has no folder to
    // take, so it falls through to the "--" test and gives the usage error.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json-objects") options.jsonObjects = true;
        else if (args[i] == "--objects" && i + 1 < args.size()) options.objectFolders.push_back(args[++i]);
        else if (args[i].starts_with("--")) usage = true;
        else paths.push_back(args[i]);
    }
    if (usage || paths.size() != 2) {
        err << "usage: amfpack [--json-objects] [--objects FOLDER]... DIR OUT.amf\n";
        return 2;
    }
    const fs::path dir = paths[0];
    const fs::path output = paths[1];
    // Passing output as the file to skip keeps a bundle from an earlier run, when it lies inside
    // dir, out of the new one.
    const PackResult packed = packDirectory(dir, options, output);
    if (!packed.ok()) {
        err << "amfpack: " << *packed.error << "\n";
        return 1;
    }
    const Amf3WriteResult written = Amf3Writer().write(packed.bundle);
    if (!written.ok()) {
        err << "amfpack: " << written.error->describe() << "\n";
        return 1;
    }
    // Written beside the output and renamed, so a failed write never leaves half a bundle.
    fs::path partial = output;
    // Appended to the whole name, so "out.amf" gives "out.amf.part" in the same folder.
    partial += ".part";
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(written.bytes.data()), static_cast<std::streamsize>(written.bytes.size()));
    // Closing flushes the last buffered bytes, so a late write error shows in the stream state
    // before the rename is decided. A failed open also ends up there.
    file.close();
    std::error_code ec;
    if (file) fs::rename(partial, output, ec);
    if (!file || ec) {
        // Reuses ec, whose earlier value has already been tested; a failure to remove the partial
        // file is ignored.
        fs::remove(partial, ec);
        err << "amfpack: cannot write " << output.string() << "\n";
        return 1;
    }
    out << "amfpack: " << packed.bundle["index"].asObject()->size() << " entries, " << written.bytes.size() << " bytes written to "
        << output.string() << "\n";
    return 0;
}

}  // namespace lumi::tools
