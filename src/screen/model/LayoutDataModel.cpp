/*
 * Keeps layout objects in two maps: pending_ holds paths whose object is still packed, decoded_
 * holds finished values. init and addLayouts fill the first through readIndex, and find moves one
 * entry at a time into the second when a lookup asks for it. inject has to run before init, since
 * init listens to the barrier that inject supplies.
 */
#include "screen/model/LayoutDataModel.h"

#include <regex>
#include <vector>

#include "core/error/IClientErrorReporter.h"
#include "core/model/ConsoleModel.h"
#include "core/signals/BaseSignal.h"
#include "platform/inject/Injector.h"
#include "screen/model/PackedLayoutFile.h"

namespace lumi {
namespace {

LayoutDataModel*& current() {
    static LayoutDataModel* store = nullptr;
    return store;
}

std::span<const uint8_t> bytesOf(const ByteArray& file) { return {file.bytes.data(), file.bytes.size()}; }

}  // namespace

LayoutDataModel::~LayoutDataModel() {
    // A store that another one has replaced through init must leave the newer pointer alone.
    if (current() == this) current() = nullptr;
}

LayoutDataModel* LayoutDataModel::instance() { return current(); }

void LayoutDataModel::inject(Injector& injector) {
    injector.fill(initialDataBarrier_, INITIAL_DATA_BARRIER);
    injector.fill(console_);
    injector.fill(errors_);
}

void LayoutDataModel::init(std::shared_ptr<const ByteArray> layoutData) {
    if (layoutData && initialDataBarrier_) {
        barrierConnection_ = initialDataBarrier_->add([this](const ValueList&) { initialDataBarrierHit_ = true; });
    }
    current() = this;
    // init starts over, while addLayouts keeps what is held. The store counts as ready afterwards
    // even without a file or with a refused one.
    decoded_.clear();
    pending_.clear();
    if (layoutData) readIndex(layoutData);
    ready_ = true;
}

void LayoutDataModel::addLayouts(std::shared_ptr<const ByteArray> layoutData) {
    if (layoutData) readIndex(layoutData);
}

void LayoutDataModel::readIndex(const std::shared_ptr<const ByteArray>& file) {
    PackedLayoutFile::Index index = PackedLayoutFile::readIndex(bytesOf(*file));
    if (!index.ok()) {
        report(*index.error);
        return;
    }
    for (PackedLayoutFile::Entry& entry : index.entries) {
        // A later file replaces a waiting entry of the same path, but a value already decoded
        // under that path still wins, because find looks in decoded_ first.
        pending_.insert_or_assign(std::move(entry.path), Pending{file, entry.start});
    }
}

const Value* LayoutDataModel::find(const std::string& path) {
    if (auto it = decoded_.find(path); it != decoded_.end()) return &it->second;
    auto waiting = pending_.find(path);
    if (waiting == pending_.end()) return nullptr;
    // Copied before the erase destroys the map's entry; the copy's shared pointer also keeps the
    // file's bytes alive during decoding.
    const Pending entry = waiting->second;
    pending_.erase(waiting);
    PackedLayoutFile::Decoded decoded = PackedLayoutFile::decode(bytesOf(*entry.file), {path, entry.start});
    if (!decoded.ok()) {
        report(*decoded.error);
        return nullptr;
    }
    return &decoded_.insert_or_assign(path, std::move(decoded.value)).first->second;
}

std::optional<Value> LayoutDataModel::getLayoutData(std::string_view path) {
    // The dialog path goes first: "shop" tries "dialogs/shop" and then "shop".
    if (const Value* dialog = find(std::string(DIALOGS_PREFIX) + std::string(path))) return *dialog;
    if (const Value* plain = find(std::string(path))) return *plain;
    if (console_) console_->logWarning("Layout Data '" + std::string(path) + "' not found.");
    return std::nullopt;
}

// Answers from the keys alone and decodes nothing, so a waiting entry counts although its decoding
// may still fail.
bool LayoutDataModel::hasLayoutData(std::string_view path) const {
    const std::string dialog = std::string(DIALOGS_PREFIX) + std::string(path);
    return decoded_.contains(path) || pending_.contains(path) || decoded_.contains(dialog) || pending_.contains(dialog);
}

const ILayoutDataModel::Layouts& LayoutDataModel::getAllLayoutData() {
    // The paths are copied first because find erases from pending_, which would invalidate an
    // iterator walking it.
    std::vector<std::string> waiting;
    waiting.reserve(pending_.size());
    for (const auto& [path, entry] : pending_) waiting.push_back(path);
    for (const std::string& path : waiting) find(path);
    return decoded_;
}

void LayoutDataModel::addLayoutData(std::string_view path, Value data) {
    decoded_.insert_or_assign(std::string(path), std::move(data));
}

void LayoutDataModel::deleteLayoutsByFilter(std::string_view filter) {
    if (disableDeleteLayout_) return;
    std::regex pattern;
    try {
        pattern = std::regex(filter.begin(), filter.end(), std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
        if (console_) {
            console_->logError("deleteLayoutsByFilter: the filter '" + std::string(filter) +
                               "' is no regular expression (" + e.what() + ")");
        }
        return;
    }
    // A match anywhere in the path is enough: "shop" also removes "dialogs/shop_main".
    std::erase_if(decoded_, [&](const auto& item) { return std::regex_search(item.first, pattern); });
}

void LayoutDataModel::report(const std::string& message) {
    if (console_) console_->logError(message);
    if (errors_) errors_->reportClientError("LayoutDataModel", message, "", std::nullopt, Value::null());
}

}  // namespace lumi
