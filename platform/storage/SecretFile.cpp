/*
 * Reads a secret of a given size from its file, or makes a random one and writes it there.
 * Problems go to the optional handler, and an empty result means that no lasting secret is
 * available.
 */
#include "platform/storage/SecretFile.h"

#include <sys/stat.h>

#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/random/Random.h"

namespace lumi {

std::optional<std::vector<uint8_t>> loadOrCreateSecret(const std::filesystem::path& path, std::size_t size,
                                                       const StoreProblemHandler& report) {
    auto tell = [&](const std::string& message) {
        if (report) report({StoreProblem::Kind::KeyTrouble, message});
    };
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if ((info.st_mode & 077) != 0) {
            ::chmod(path.c_str(), 0600);
            tell("the secret file " + path.filename().string() + " was readable by others; now owner only");
        }
        FileResult<std::vector<uint8_t>> read = readWholeFile(path);
        // Only the length can be checked, as random bytes have no other form to test.
        if (read && read.value().size() == size) return std::move(read.value());
        tell(read ? "the secret file " + path.filename().string() + " is damaged; a new one is made"
                  : "the secret file cannot be read: " + read.error().message);
        // A file of the wrong size goes on to be replaced, but one that cannot be read is left
        // alone, as it may still hold the valid secret.
        if (!read) return std::nullopt;
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (!error) ::chmod(path.parent_path().c_str(), 0700);
    std::vector<uint8_t> secret;
    try {
        secret = Random::secureBytes(size);
    } catch (const std::exception& e) {
        tell(e.what());
        return std::nullopt;
    }
    // The secret is handed out only once it is on disk; otherwise data could be sealed under a key
    // that the next run does not have.
    if (FileResult<> written = writeFileAtomically(path, secret, 0600); !written) {
        tell("the secret file cannot be made: " + written.error().message);
        return std::nullopt;
    }
    return secret;
}

}  // namespace lumi
