/*
 * Maps relative names to files below root_. Each operation first sends its name through resolve()
 * and returns its error before touching the disk. Text is converted around the byte versions, and
 * a write makes missing folders first.
 */
#include "platform/files/DiskFolder.h"

#include <system_error>

#include "platform/files/AtomicFile.h"
#include "platform/files/RelativePath.h"
#include "platform/files/TextFile.h"

namespace lumi {

FileResult<std::filesystem::path> DiskFolder::resolve(std::string_view name) const {
    FileResult<std::string> checked = checkRelativePath(name);
    if (!checked) return checked.error();
    // Joining an absolute path would replace root_ instead of extending it, so the name is checked
    // before this.
    return root_ / checked.value();
}

FileResult<std::vector<uint8_t>> DiskFolder::readBytes(std::string_view name) const {
    const auto path = resolve(name);
    if (!path) return path.error();
    return readWholeFile(path.value());
}

FileResult<std::string> DiskFolder::readText(std::string_view name) const {
    const auto bytes = readBytes(name);
    if (!bytes) return bytes.error();
    return textFromBytes(bytes.value(), name);
}

FileResult<bool> DiskFolder::exists(std::string_view name) const {
    const auto path = resolve(name);
    if (!path) return path.error();
    std::error_code error;
    // With an error code the call does not throw; a folder or a failed lookup answers false.
    return std::filesystem::is_regular_file(path.value(), error);
}

FileResult<> DiskFolder::makeParents(std::string_view name) {
    const auto path = resolve(name);
    if (!path) return path.error();
    std::error_code error;
    // For a/b/c.txt this makes a and a/b below root_; folders already there are no error.
    std::filesystem::create_directories(path.value().parent_path(), error);
    if (error) return FileError{FileError::Kind::Io, "cannot make the folders of " + path.value().string() + ": " + error.message()};
    return std::monostate{};
}

FileResult<> DiskFolder::write(std::string_view name, const std::vector<uint8_t>& bytes) {
    const auto path = resolve(name);
    if (!path) return path.error();
    // The temporary file is created in the target's folder, which therefore has to exist.
    if (auto made = makeParents(name); !made) return made;
    return writeFileAtomically(path.value(), bytes);
}

FileResult<> DiskFolder::writeText(std::string_view name, std::string_view text) {
    return write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

FileResult<bool> DiskFolder::remove(std::string_view name) {
    const auto path = resolve(name);
    if (!path) return path.error();
    std::error_code error;
    // std::filesystem::remove would also delete an empty folder, so folders are turned away first.
    if (std::filesystem::is_directory(path.value(), error)) {
        return FileError{FileError::Kind::Io, "a folder is not removed as a file: " + path.value().string()};
    }
    // A missing file is no error: the result is false.
    const bool removed = std::filesystem::remove(path.value(), error);
    if (error) return FileError{FileError::Kind::Io, "cannot remove " + path.value().string() + ": " + error.message()};
    return removed;
}

}  // namespace lumi
