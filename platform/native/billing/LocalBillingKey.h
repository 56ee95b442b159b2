#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lumi {

// The signing key of the desktop's demo store: an RSA key pair made on first use, never
// shipped. The private half stays in the store's folder, readable by its owner only; the
// public half is written beside it as a PEM file for the local game server, which checks the
// demo receipts with it. Signatures are RSASSA-PKCS1-v1_5 over SHA-256, in base64.
class LocalBillingKey {
public:
    static constexpr std::string_view PRIVATE_FILE = "demo-billing-key.pem";
    static constexpr std::string_view PUBLIC_FILE = "demo-billing-key.pub.pem";

    // The key of the folder, made (and its folder with it) when there is none or the one
    // there cannot be read; `problem` then tells why, without any of the key. None when no
    // key could be made or written.
    static std::optional<LocalBillingKey> loadOrCreate(const std::filesystem::path& folder, std::string* problem);

    LocalBillingKey(LocalBillingKey&&) noexcept;
    LocalBillingKey& operator=(LocalBillingKey&&) noexcept;
    ~LocalBillingKey();

    // The base64 signature of `data`; empty if signing failed.
    std::string sign(std::string_view data) const;
    bool verify(std::string_view data, std::string_view signatureBase64) const;
    // The public half as PEM text.
    std::string publicPem() const;

    // Checks a signature against a public key given as PEM text: the local game server's side.
    static bool verifyWithPublicPem(std::string_view publicPem, std::string_view data, std::string_view signatureBase64);

private:
    struct Key;
    explicit LocalBillingKey(std::unique_ptr<Key> key);
    std::unique_ptr<Key> key_;
};

}  // namespace lumi
