/*
 * Keeps the demo store's RSA key pair on disk and uses it to sign data and check signatures, with
 * SHA-256 and base64 text. loadOrCreate is the way in: it reads or makes the private key, brings
 * the public key file into line with it and returns an object that owns the key. Signing needs
 * that object, while verifyWithPublicPem works from a public PEM alone. A moved-from object has no
 * key, so it must not sign, verify or give its PEM.
 */
#include "platform/native/billing/LocalBillingKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <sys/stat.h>

#include <system_error>
#include <vector>

#include "platform/files/AtomicFile.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"

namespace lumi {
namespace {

constexpr int KEY_BITS = 2048;

// These deleters free the OpenSSL objects on every early return below.
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Bio = std::unique_ptr<BIO, BioFree>;
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxFree>;

// The pointer leads into the BIO's own memory, so the text is copied out before the BIO is freed.
std::string bioText(BIO* bio) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

// The BIO reads the caller's bytes in place: the text must outlive it, but needs no terminating
// zero.
Bio readBio(std::string_view text) { return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size()))); }

std::string privatePem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) != 1) return {};
    return bioText(bio.get());
}

std::string publicPemOf(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), key) != 1) return {};
    return bioText(bio.get());
}

// A signature that is not base64, or is empty, counts as a mismatch.
bool verifyWith(EVP_PKEY* key, std::string_view data, std::string_view signatureBase64) {
    const auto signature = json::decodeBase64(signatureBase64);
    if (!signature || signature->empty()) return false;
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key) != 1) return false;
    // Compared with 1 because OpenSSL may return a negative number on an error, which would
    // convert to true.
    return EVP_DigestVerify(ctx.get(), signature->data(), signature->size(),
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// Defined here so that the class's header can do without the OpenSSL types.
struct LocalBillingKey::Key {
    Pkey pkey;
};

LocalBillingKey::LocalBillingKey(std::unique_ptr<Key> key) : key_(std::move(key)) {}
// The moves and the destructor are defaulted here, where Key is complete; unique_ptr could not
// delete it otherwise.
LocalBillingKey::LocalBillingKey(LocalBillingKey&&) noexcept = default;
LocalBillingKey& LocalBillingKey::operator=(LocalBillingKey&&) noexcept = default;
LocalBillingKey::~LocalBillingKey() = default;

// Success is told by the result, not by problem: a replaced key or an unwritten public file gives
// both a key and a message. problem may be null, is not cleared on success, and keeps only the
// last message.
std::optional<LocalBillingKey> LocalBillingKey::loadOrCreate(const std::filesystem::path& folder, std::string* problem) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error, so later runs pass here.
    if (ec) {
        if (problem) *problem = "the demo store's folder cannot be made: " + ec.message();
        return std::nullopt;
    }
    ::chmod(folder.c_str(), 0700);
    const auto privatePath = folder / PRIVATE_FILE;
    const auto publicPath = folder / PUBLIC_FILE;

    Pkey pkey;
    // A missing file is the normal first run and gives no message; other read failures do, and all
    // of them lead to a new key.
    const auto existing = readWholeFile(privatePath);
    if (existing.ok()) {
        const std::string text(existing.value().begin(), existing.value().end());
        Bio bio = readBio(text);
        pkey.reset(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
        if (!pkey && problem) *problem = "the demo store's signing key cannot be read; a new one is made";
    } else if (existing.error().kind != FileError::Kind::NotFound && problem) {
        *problem = "the demo store's signing key cannot be read (" + existing.error().message + "); a new one is made";
    }
    // A new key replaces the old file, after which signatures made with the old key no longer
    // verify.
    if (!pkey) {
        pkey.reset(EVP_RSA_gen(KEY_BITS));
        const std::string pem = pkey ? privatePem(pkey.get()) : std::string();
        if (pem.empty()) {
            if (problem) *problem = "no signing key could be made for the demo store";
            return std::nullopt;
        }
        // Written before the key is handed out, so nothing is signed with a key that the next run
        // could not load.
        const auto written = writeFileAtomically(privatePath, bytesOf(pem), 0600);
        if (!written.ok()) {
            if (problem) *problem = "the demo store's signing key cannot be written: " + written.error().message;
            return std::nullopt;
        }
    }
    // The public half is written whenever it is missing or stale, so the local game server
    // always finds the one that matches.
    const std::string pub = publicPemOf(pkey.get());
    // The whole text is compared: a matching file is left untouched, and a newly made key makes it
    // differ.
    const auto current = readWholeFile(publicPath);
    if (!current.ok() || std::string(current.value().begin(), current.value().end()) != pub) {
        const auto written = writeFileAtomically(publicPath, bytesOf(pub), 0644);
        // Not fatal, since signing needs only the private key; the next loadOrCreate compares
        // again and retries.
        if (!written.ok() && problem) {
            *problem = "the demo store's public key cannot be written: " + written.error().message;
        }
    }
    auto key = std::make_unique<Key>();
    key->pkey = std::move(pkey);
    return LocalBillingKey(std::move(key));
}

// Gives an empty text on failure, which verify in turn rejects.
std::string LocalBillingKey::sign(std::string_view data) const {
    MdCtx ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key_->pkey.get()) != 1) return {};
    std::size_t size = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    // The first call, without a buffer, only asks for the size: 256 bytes for a 2048-bit key. It
    // is not taken from KEY_BITS, as a loaded key may have another length.
    if (EVP_DigestSign(ctx.get(), nullptr, &size, bytes, data.size()) != 1) return {};
    std::string signature(size, '\0');
    if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &size, bytes, data.size()) != 1) {
        return {};
    }
    // The second call sets the true length, so spare zero bytes are cut off before they reach the
    // base64 text.
    signature.resize(size);
    return json::base64(signature);
}

bool LocalBillingKey::verify(std::string_view data, std::string_view signatureBase64) const {
    return verifyWith(key_->pkey.get(), data, signatureBase64);
}

std::string LocalBillingKey::publicPem() const { return publicPemOf(key_->pkey.get()); }

// An unreadable PEM gives false, the same as a wrong signature, so the caller cannot tell the two
// apart.
bool LocalBillingKey::verifyWithPublicPem(std::string_view publicPem, std::string_view data,
                                          std::string_view signatureBase64) {
    Bio bio = readBio(publicPem);
    Pkey key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    return key && verifyWith(key.get(), data, signatureBase64);
}

}  // namespace lumi
