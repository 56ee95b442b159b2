/*
 * Replaces and reads whole files through POSIX calls. A write fills a temporary file beside the
 * target in the order write, flush, close, rename, so the target changes only once the new bytes
 * are complete. A failure on the way unlinks the temporary file and comes back as a FileError.
 */
#include "platform/files/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace lumi {
namespace {

FileError ioError(const std::string& what, const std::filesystem::path& path, int error) {
    return {error == ENOENT ? FileError::Kind::NotFound : FileError::Kind::Io,
            what + " " + path.string() + ": " + std::strerror(error)};
}

}  // namespace

FileResult<> writeFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    // Process id and counter keep concurrent writers apart: if the first write in process 42 is to
    // a.txt, it uses a.txt.tmp-42-0.
    temp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return ioError("cannot create", temp, errno);
    auto failWith = [&](const char* what) {
        // Saved first, since close and unlink may change errno.
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return FileResult<>(ioError(what, path, error));
    };
    // The umask narrows the mode given to open: 0666 under umask 022 would become 0644.
    if (::fchmod(fd, mode) != 0) return failWith("cannot set the mode of");
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return failWith("cannot write");
        }
        // write may take fewer bytes than asked: after 4 of 10, the next call starts at offset 4.
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return failWith("cannot flush");
    // failWith is not used from here on, as the descriptor must not be closed twice.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return ioError("cannot close", path, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return ioError("cannot replace", path, error);
    }
    // The rename itself is durable once the folder is flushed.
    const int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::monostate{};
}

FileResult<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ioError("cannot open", path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return FileError{FileError::Kind::Io, "not a regular file: " + path.string()};
    }
    std::vector<uint8_t> bytes;
    // The size is only a hint; the loop goes on until read returns 0, so a file that grows
    // meanwhile still fits.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return ioError("cannot read", path, error);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

}  // namespace lumi
