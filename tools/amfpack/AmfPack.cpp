#include "tools/amfpack/AmfPack.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "platform/amf3/Amf3ClassRegistry.h"
#include "platform/amf3/Amf3Writer.h"
#include "platform/value/ByteArray.h"
#include "platform/value/Object.h"

namespace lumi::tools {
namespace fs = std::filesystem;

namespace {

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
    return !b.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

PackResult packDirectory(const fs::path& dir, const fs::path& skip) {
    PackResult result;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        result.error = "not a folder: " + dir.string();
        return result;
    }
    std::vector<std::pair<std::string, fs::path>> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || samePath(it->path(), skip)) continue;
        files.emplace_back(it->path().lexically_relative(dir).generic_string(), it->path());
    }
    if (ec) {
        result.error = "cannot list " + dir.string() + ": " + ec.message();
        return result;
    }
    std::sort(files.begin(), files.end());
    const auto named = [&](std::string_view name) {
        return std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
    };
    if (named(kManifestFile) && named(kManifestEntry)) {
        result.error = "both " + std::string(kManifestFile) + " and " + std::string(kManifestEntry) + " would be the entry " +
                       std::string(kManifestEntry);
        return result;
    }

    auto index = Object::make();
    uint64_t total = 0;
    for (const auto& [name, path] : files) {
        std::vector<uint8_t> bytes;
        if (!readFile(path, bytes)) {
            result.error = "cannot read " + path.string();
            return result;
        }
        total += bytes.size();
        if (name == kManifestFile) {
            index->append(std::string(kManifestEntry), Value(std::string(bytes.begin(), bytes.end())));
        } else if (path.extension() == ".json") {
            index->append(name, Value(std::string(bytes.begin(), bytes.end())));
        } else {
            index->append(name, Value(ByteArray::make(std::move(bytes))));
        }
    }
    auto bundle = Object::make(std::string(Amf3ClassRegistry::kDataBundle));
    bundle->append("index", Value(index));
    bundle->append("size", Value(total));
    bundle->sealedCount = 2;
    result.bundle = Value(bundle);
    return result;
}

int amfpackMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 2) {
        err << "usage: amfpack DIR OUT.amf\n";
        return 2;
    }
    const fs::path dir = args[0];
    const fs::path output = args[1];
    const PackResult packed = packDirectory(dir, output);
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
    partial += ".part";
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(written.bytes.data()), static_cast<std::streamsize>(written.bytes.size()));
    file.close();
    std::error_code ec;
    if (file) fs::rename(partial, output, ec);
    if (!file || ec) {
        fs::remove(partial, ec);
        err << "amfpack: cannot write " << output.string() << "\n";
        return 1;
    }
    out << "amfpack: " << packed.bundle["index"].asObject()->size() << " entries, " << written.bytes.size() << " bytes written to "
        << output.string() << "\n";
    return 0;
}

}  // namespace lumi::tools
