/*
 * Keeps a map of byte arrays in memory and mirrors it to one encrypted file. Each public operation
 * goes through load(), which gets the key and reads the file once; set() and remove() then change
 * the map and call persist(), which seals the whole map and replaces the file. If that fails they
 * undo the change, so later reads do not show a value that was not kept. seal() and open() are
 * exact counterparts and must change together.
 */
#include "platform/storage/EncryptedFileStore.h"

#include <openssl/evp.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/random/Random.h"
#include "platform/storage/SecretFile.h"

namespace lumi {
namespace {

constexpr char kMagic[4] = {'L', 'U', 'M', 'S'};
constexpr uint8_t kVersion = 1;
// The sealed form is 5 bytes of magic and version, 12 of nonce, the ciphertext, which is as long
// as the plaintext, and 16 of tag. An empty store has 4 bytes of plaintext, its count, and so
// takes 5 + 12 + 4 + 16 = 37 bytes.
constexpr std::size_t kHeader = 5, kNonce = 12, kTag = 16, kKey = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Most significant byte first, whatever the machine's byte order: 258 is written as 00 00 01 02.
void putU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

bool getU32(const std::vector<uint8_t>& in, std::size_t& at, uint32_t& v) {
    // Subtracts rather than testing at + 4, which could wrap. On failure neither at nor v is
    // changed.
    if (at > in.size() || in.size() - at < 4) return false;
    v = (uint32_t{in[at]} << 24) | (uint32_t{in[at + 1]} << 16) | (uint32_t{in[at + 2]} << 8) | in[at + 3];
    at += 4;
    return true;
}

}  // namespace

EncryptedFileStore::EncryptedFileStore(std::filesystem::path dataFile, std::filesystem::path keyFile,
                                       StoreProblemHandler report)
    : dataFile_(std::move(dataFile)), keyFile_(std::move(keyFile)), report_(std::move(report)) {}

void EncryptedFileStore::report(StoreProblem::Kind kind, std::string message) const {
    if (report_) report_({kind, std::move(message)});
}

// The plaintext is the number of entries, then for each a length and the name, a length and the
// value. One entry "ab" with a 3-byte value takes 4 + 4 + 2 + 4 + 3 = 17 bytes, and 50 once
// sealed.
std::vector<uint8_t> EncryptedFileStore::seal(const std::map<std::string, std::vector<uint8_t>, std::less<>>& values,
                                              const std::vector<uint8_t>& key) {
    std::vector<uint8_t> plain;
    putU32(plain, static_cast<uint32_t>(values.size()));
    for (const auto& [name, value] : values) {
        putU32(plain, static_cast<uint32_t>(name.size()));
        plain.insert(plain.end(), name.begin(), name.end());
        putU32(plain, static_cast<uint32_t>(value.size()));
        plain.insert(plain.end(), value.begin(), value.end());
    }
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    // GCM loses its protection when a nonce is used twice under one key, so the nonce must not be
    // kept or derived from the content.
    const std::vector<uint8_t> nonce = Random::secureBytes(kNonce);
    out.insert(out.end(), nonce.begin(), nonce.end());
    const std::size_t cipherAt = out.size();
    out.resize(cipherAt + plain.size() + kTag);

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0, total = 0;
    // The update with a null output feeds the header in as authenticated but unencrypted data.
    // open() has to feed the same 5 bytes, or the tag will not match.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), nullptr, &n, out.data(), static_cast<int>(kHeader)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data() + cipherAt, &n, plain.data(), static_cast<int>(plain.size())) != 1) {
        throw std::runtime_error("the store cannot be encrypted");
    }
    total = n;
    // GCM writes no more ciphertext at this step, but the tag can be fetched only after it.
    if (EVP_EncryptFinal_ex(ctx.get(), out.data() + cipherAt + total, &n) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, out.data() + cipherAt + plain.size()) != 1) {
        throw std::runtime_error("the store cannot be encrypted");
    }
    OPENSSL_cleanse(plain.data(), plain.size());
    return out;
}

std::optional<std::map<std::string, std::vector<uint8_t>, std::less<>>> EncryptedFileStore::open(
    const std::vector<uint8_t>& sealed, const std::vector<uint8_t>& key) {
    // The length test must come before the sizes are subtracted below, where a shorter input would
    // wrap to a huge cipherSize.
    if (key.size() != kKey || sealed.size() < kHeader + kNonce + kTag) return std::nullopt;
    if (std::memcmp(sealed.data(), kMagic, 4) != 0 || sealed[4] != kVersion) return std::nullopt;
    const uint8_t* nonce = sealed.data() + kHeader;
    const uint8_t* cipher = nonce + kNonce;
    const std::size_t cipherSize = sealed.size() - kHeader - kNonce - kTag;
    std::vector<uint8_t> tag(sealed.end() - kTag, sealed.end());
    std::vector<uint8_t> plain(cipherSize);

    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int n = 0;
    // The decrypted bytes are unverified until the final call has checked the tag, which must be
    // set before it. Parsing therefore starts only after this whole chain has succeeded.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
        EVP_DecryptUpdate(ctx.get(), nullptr, &n, sealed.data(), static_cast<int>(kHeader)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), plain.data(), &n, cipher, static_cast<int>(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &n) != 1) {
        return std::nullopt;  // not authentic: tampered, truncated or another key
    }
    std::map<std::string, std::vector<uint8_t>, std::less<>> values;
    std::size_t at = 0;
    uint32_t count = 0;
    if (!getU32(plain, at, count)) return std::nullopt;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameSize = 0, valueSize = 0;
        // getU32() leaves at no greater than plain.size(), so the subtraction cannot wrap and an
        // overlong length is refused before anything is copied.
        if (!getU32(plain, at, nameSize) || plain.size() - at < nameSize) return std::nullopt;
        std::string name(plain.begin() + static_cast<std::ptrdiff_t>(at), plain.begin() + static_cast<std::ptrdiff_t>(at + nameSize));
        at += nameSize;
        if (!getU32(plain, at, valueSize) || plain.size() - at < valueSize) return std::nullopt;
        values[name].assign(plain.begin() + static_cast<std::ptrdiff_t>(at), plain.begin() + static_cast<std::ptrdiff_t>(at + valueSize));
        at += valueSize;
    }
    OPENSSL_cleanse(plain.data(), plain.size());
    // Bytes left over after the last entry mean the content does not match its count, so the whole
    // store is refused.
    if (at != plain.size()) return std::nullopt;
    return values;
}

// Returns whether there is a key, not whether a file was read: a store that reads as empty still
// counts as working.
bool EncryptedFileStore::load() {
    if (loaded_) return key_.has_value();
    // Set before the work, so a failure is met and reported once; without a key the store stays
    // unsupported for the life of this object.
    loaded_ = true;
    key_ = loadOrCreateSecret(keyFile_, kKey, report_);
    if (!key_) {
        report(StoreProblem::Kind::KeyTrouble, "the local store has no key and stays empty");
        return false;
    }
    std::error_code missing;
    // No file yet is the normal first run and is not reported.
    if (!std::filesystem::exists(dataFile_, missing)) return true;
    FileResult<std::vector<uint8_t>> sealed = readWholeFile(dataFile_);
    if (!sealed) {
        report(StoreProblem::Kind::Unreadable, "the local store cannot be read: " + sealed.error().message);
        return true;
    }
    auto values = open(sealed.value(), *key_);
    if (!values) {
        report(StoreProblem::Kind::Unreadable,
               "the local store " + dataFile_.filename().string() + " is damaged or was changed; it reads as empty");
        return true;
    }
    values_ = std::move(*values);
    return true;
}

// Needs key_, so callers must have had true from load() first.
bool EncryptedFileStore::persist() {
    std::error_code error;
    std::filesystem::create_directories(dataFile_.parent_path(), error);
    std::vector<uint8_t> sealed;
    try {
        sealed = seal(values_, *key_);
    } catch (const std::exception& e) {
        report(StoreProblem::Kind::WriteFailed, e.what());
        return false;
    }
    FileResult<> written = writeFileAtomically(dataFile_, sealed, 0600);
    if (!written) {
        report(StoreProblem::Kind::WriteFailed, "the local store cannot be written: " + written.error().message);
        return false;
    }
    return true;
}

bool EncryptedFileStore::isSupported() { return load(); }

std::optional<std::vector<uint8_t>> EncryptedFileStore::get(std::string_view key) {
    if (!load()) return std::nullopt;
    // The map's transparent comparison allows a lookup by string_view without building a string.
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool EncryptedFileStore::set(std::string_view key, const std::vector<uint8_t>& value) {
    if (!load()) return false;
    const auto found = values_.find(key);
    // Stays empty for a new key, which tells the undo below whether to put a value back or erase
    // the entry.
    std::optional<std::vector<uint8_t>> before;
    if (found != values_.end()) before = found->second;
    values_[std::string(key)] = value;
    if (persist()) return true;
    if (before) values_[std::string(key)] = std::move(*before);  // memory stays what the disk holds
    else values_.erase(std::string(key));
    return false;
}

bool EncryptedFileStore::remove(std::string_view key) {
    if (!load()) return false;
    const auto found = values_.find(key);
    // An unknown key returns before persist(), so the file is not rewritten for nothing.
    if (found == values_.end()) return false;
    std::vector<uint8_t> before = std::move(found->second);
    values_.erase(found);
    if (persist()) return true;
    values_[std::string(key)] = std::move(before);
    return false;
}

// Removes the data file but not the key file, so later changes are sealed under the same key. A
// data file that was never written is not an error here.
void EncryptedFileStore::reset() {
    if (!load()) return;
    values_.clear();
    std::error_code error;
    std::filesystem::remove(dataFile_, error);
    if (error) report(StoreProblem::Kind::WriteFailed, "the local store cannot be removed: " + error.message());
}

}  // namespace lumi
