/*
 * Turns the problems a platform store reports through its handler into thrown errors. The handler
 * appends to problems_, and get, set, remove and reset call throwProblems() after the store has
 * run, which empties the list.
 */
#include "server/service/PlatformEncryptedByteStore.h"

#include "platform/error/Error.h"
#include "platform/storage/EncryptedFileStore.h"

namespace lumi {

PlatformEncryptedByteStore::PlatformEncryptedByteStore(const Factory& makeStore) {
    // The handler holds the list weakly, so a report that comes after this object is gone is
    // dropped.
    std::weak_ptr<std::vector<StoreProblem>> problems = problems_;
    store_ = makeStore([problems](const StoreProblem& problem) {
        if (const auto list = problems.lock()) list->push_back(problem);
    });
    if (!store_) throw Error("the platform made no encrypted store", 0, "ArgumentError");
}

std::shared_ptr<PlatformEncryptedByteStore> PlatformEncryptedByteStore::inFiles(std::filesystem::path dataFile,
                                                                                 std::filesystem::path keyFile) {
    // Capturing by reference works because the constructor calls the factory before inFiles
    // returns.
    return std::make_shared<PlatformEncryptedByteStore>([&](StoreProblemHandler report) {
        return std::make_unique<EncryptedFileStore>(dataFile, keyFile, std::move(report));
    });
}

void PlatformEncryptedByteStore::throwProblems() {
    if (problems_->empty()) return;
    std::string description = problems_->front().message;
    for (std::size_t i = 1; i < problems_->size(); ++i) description += "; " + (*problems_)[i].message;
    // Cleared before the throw, so the next operation does not report the same problems again.
    problems_->clear();
    throw Error(description, 0, "EncryptedStoreError");
}

bool PlatformEncryptedByteStore::isSupported() {
    const bool supported = store_->isSupported();
    if (!supported) throwProblems();
    return supported;
}

std::optional<std::vector<uint8_t>> PlatformEncryptedByteStore::get(std::string_view key) {
    auto value = store_->get(key);
    // A problem discards the value just read.
    throwProblems();
    return value;
}

void PlatformEncryptedByteStore::set(std::string_view key, std::span<const uint8_t> value) {
    const bool kept = store_->set(key, std::vector<uint8_t>(value.begin(), value.end()));
    throwProblems();
    // Reached when the store refuses the value without reporting a problem.
    if (!kept) throw Error("the encrypted store did not keep the value", 0, "EncryptedStoreError");
}

void PlatformEncryptedByteStore::remove(std::string_view key) {
    store_->remove(key);
    throwProblems();
}

void PlatformEncryptedByteStore::reset() {
    store_->reset();
    throwProblems();
}

}  // namespace lumi
