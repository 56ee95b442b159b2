/*
 * Keeps files as byte vectors in a map keyed by the checked name. Names pass checkRelativePath
 * before the map is touched, so a malformed one gives BadName rather than NotFound. Text goes
 * through the byte methods: readText decodes what readBytes returns, and writeText ends in write.
 * Folders are not stored; "a/b" is just one key.
 */
#include "platform/files/MemoryFolder.h"

#include "platform/files/RelativePath.h"
#include "platform/files/TextFile.h"

namespace lumi {

FileResult<std::vector<uint8_t>> MemoryFolder::readBytes(std::string_view name) const {
    const auto checked = checkRelativePath(name);
    if (!checked) return checked.error();
    const auto found = files_.find(checked.value());
    if (found == files_.end()) return FileError{FileError::Kind::NotFound, "no file " + checked.value()};
    return found->second;
}

FileResult<std::string> MemoryFolder::readText(std::string_view name) const {
    const auto bytes = readBytes(name);
    if (!bytes) return bytes.error();
    return textFromBytes(bytes.value(), name);
}

FileResult<bool> MemoryFolder::exists(std::string_view name) const {
    const auto checked = checkRelativePath(name);
    if (!checked) return checked.error();
    return files_.count(checked.value()) != 0;
}

FileResult<> MemoryFolder::write(std::string_view name, const std::vector<uint8_t>& bytes) {
    const auto checked = checkRelativePath(name);
    if (!checked) return checked.error();
    // The name is judged first, so a bad name still gives BadName while writes are made to fail. A
    // failed write changes neither the map nor the count.
    if (failWrites_) return FileError{FileError::Kind::Io, "cannot write " + checked.value() + ": writes fail"};
    files_[checked.value()] = bytes;
    ++writes_;
    return std::monostate{};
}

FileResult<> MemoryFolder::writeText(std::string_view name, std::string_view text) {
    return write(name, std::vector<uint8_t>(text.begin(), text.end()));
}

FileResult<bool> MemoryFolder::remove(std::string_view name) {
    const auto checked = checkRelativePath(name);
    if (!checked) return checked.error();
    return files_.erase(checked.value()) != 0;
}

// There are no folders to make, so only the name is checked.
FileResult<> MemoryFolder::makeParents(std::string_view name) {
    const auto checked = checkRelativePath(name);
    if (!checked) return checked.error();
    return std::monostate{};
}

}  // namespace lumi
