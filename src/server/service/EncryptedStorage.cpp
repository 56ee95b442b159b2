/*
 * Typed values pass through two private steps here: read() and write() skip empty keys, ask
 * available() and then call the byte store inside attempt(), which turns an exception into an
 * error report. Getters check the length or the encoding of what comes back before converting it,
 * and setters convert first. Nothing is cached, so each getter goes to the store again.
 */
#include "server/service/EncryptedStorage.h"

#include <array>
#include <bit>
#include <cstring>

#include "core/model/ConsoleModel.h"
#include "core/error/ErrorManager.h"
#include "core/util/Utf8.h"
#include "platform/error/Error.h"
#include "platform/trace/DebugTrace.h"
#include "platform/value/Object.h"
#include "server/util/LocalStorage.h"

namespace lumi {
namespace {

// Writes the lowest N bytes of the bits, highest first: with N = 4 the value 258 gives shifts of
// 24, 16, 8 and 0 and the bytes 0, 0, 1, 2.
template <std::size_t N>
std::array<uint8_t, N> bigEndian(uint64_t bits) {
    std::array<uint8_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<uint8_t>(bits >> (8 * (N - 1 - i)));
    return out;
}

// The caller must have checked that there are at least `count` bytes, and a count above 8 would
// push the first ones out. The bytes 0, 0, 1, 2 give 1 * 256 + 2 = 258.
uint64_t fromBigEndian(const std::vector<uint8_t>& bytes, std::size_t count) {
    uint64_t bits = 0;
    for (std::size_t i = 0; i < count; ++i) bits = (bits << 8) | bytes[i];
    return bits;
}

// A value that cannot be what its getter reads: reported (without the key or the value) with
// the stack of the read, so each place that meets one is told apart.
[[gnu::noinline]] void reportUnreadable(const std::string& description) { EncryptedStorage::reportStoreError(description, captureStack(2)); }

}  // namespace

EncryptedStorage::EncryptedStorage(std::shared_ptr<IEncryptedByteStore> store) : store_(std::move(store)) {}

void EncryptedStorage::reportStoreError(const std::string& description, const std::string& stack) {
    auto details = Object::make();
    details->set("error_message", description);
    ErrorManager::current().reportClientError(description, std::nullopt, stack, std::nullopt, Value(details));
}

// Runs one store call and tells whether it finished. Only lumi::Error brings a stack for the
// report; the last handler keeps even a foreign exception type from reaching the game.
template <typename Work>
bool EncryptedStorage::attempt(Work&& work) {
    try {
        work();
        return true;
    } catch (const Error& e) {
        reportStoreError(e.what(), e.stack());
    } catch (const std::exception& e) {
        reportStoreError(e.what(), "");
    } catch (...) {
        reportStoreError("the encrypted store failed", "");
    }
    return false;
}

bool EncryptedStorage::available() {
    bool supported = false;
    // A store that throws here has already been reported by attempt(), so the NOT_SUPPORTED line
    // is left for a null store or one that answers false.
    if (store_ && !attempt([&] { supported = store_->isSupported(); })) return false;
    if (!supported) {
        if (ConsoleModel* console = ConsoleModel::instance()) console->logError(NOT_SUPPORTED);
    }
    return supported;
}

// Nothing comes back for an empty key, an unavailable store, a failed call or an absent value
// alike, so callers cannot tell these apart.
std::optional<std::vector<uint8_t>> EncryptedStorage::read(std::string_view key) {
    std::optional<std::vector<uint8_t>> bytes;
    if (key.empty() || !available()) return std::nullopt;
    attempt([&] { bytes = store_->get(key); });
    return bytes;
}

void EncryptedStorage::write(std::string_view key, std::span<const uint8_t> bytes) {
    if (key.empty() || !available()) return;
    attempt([&] { store_->set(key, bytes); });
}

void EncryptedStorage::clearForLogin() {
    DebugTrace::write("EncryptedStorage clearing login data: VANT_ID_KEY, LOGIN_TOKEN_KEY, PWD_KEY.");
    if (!available()) return;
    for (const std::string_view key : {LocalStorage::VANT_ID_KEY, LocalStorage::LOGIN_TOKEN_KEY, LocalStorage::PWD_KEY}) {
        // Each key has its own attempt, so a failed removal does not keep the remaining keys from
        // being removed.
        attempt([&] { store_->remove(key); });
    }
}

void EncryptedStorage::clearFacebookTokens() {
    DebugTrace::write("EncryptedStorage clearing facebook data: ACCESS_TOKEN_KEY");
    if (!available()) return;
    attempt([&] { store_->remove(LocalStorage::ACCESS_TOKEN_KEY); });
}

void EncryptedStorage::clearAll() {
    DebugTrace::write("EncryptedStorage clearing all data!");
    if (!available()) return;
    attempt([&] { store_->reset(); });
}

// Fetches the value itself, so a store failure is reported and counts as no key.
bool EncryptedStorage::hasKey(std::string_view key) { return read(key).has_value(); }

int32_t EncryptedStorage::getInt(std::string_view key) {
    const auto bytes = read(key);
    if (!bytes) return 0;
    if (bytes->size() < 4) {
        reportUnreadable("EncryptedStorage read an int of " + std::to_string(bytes->size()) + " bytes, fewer than 4");
        return 0;
    }
    // Bytes past the fourth are ignored. Going through uint32_t keeps the bit pattern, so FF FF FF
    // FE reads back as -2.
    return static_cast<int32_t>(static_cast<uint32_t>(fromBigEndian(*bytes, 4)));
}

void EncryptedStorage::setInt(std::string_view key, int32_t value) {
    write(key, bigEndian<4>(static_cast<uint32_t>(value)));
}

double EncryptedStorage::getNumber(std::string_view key) {
    const auto bytes = read(key);
    if (!bytes) return 0;
    if (bytes->size() < 8) {
        reportUnreadable("EncryptedStorage read a number of " + std::to_string(bytes->size()) + " bytes, fewer than 8");
        return 0;
    }
    return std::bit_cast<double>(fromBigEndian(*bytes, 8));
}

void EncryptedStorage::setNumber(std::string_view key, double value) {
    // Stores the bit pattern of the double, not a rounded number, so getNumber() restores exactly
    // the same value; 1.0 becomes 3F F0 and six zero bytes.
    write(key, bigEndian<8>(std::bit_cast<uint64_t>(value)));
}

std::optional<std::string> EncryptedStorage::getString(std::string_view key) {
    const auto bytes = read(key);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (!utf8::isValid(text)) {
        reportUnreadable("EncryptedStorage read a text that is not UTF-8");
        return std::nullopt;
    }
    return text;
}

void EncryptedStorage::setString(std::string_view key, std::optional<std::string_view> value) {
    // An empty value does not erase: the text stored earlier under the key stays.
    if (key.empty() || !value || value->empty()) return;
    if (!utf8::isValid(*value)) {
        reportUnreadable("EncryptedStorage was given a text that is not UTF-8");
        return;
    }
    write(key, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(value->data()), value->size()));
}

}  // namespace lumi
