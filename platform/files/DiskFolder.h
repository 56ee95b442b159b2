#pragma once

#include <filesystem>

#include "platform/files/IWritableFolder.h"

namespace lumi {

// A folder on the disk. Every name is checked with checkRelativePath before it is joined to
// the root, so nothing outside the root is read or written through it.
class DiskFolder : public IWritableFolder {
public:
    explicit DiskFolder(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }

    FileResult<std::vector<uint8_t>> readBytes(std::string_view name) const override;
    FileResult<std::string> readText(std::string_view name) const override;
    FileResult<bool> exists(std::string_view name) const override;
    FileResult<> write(std::string_view name, const std::vector<uint8_t>& bytes) override;
    FileResult<> writeText(std::string_view name, std::string_view text) override;
    FileResult<bool> remove(std::string_view name) override;
    FileResult<> makeParents(std::string_view name) override;

private:
    FileResult<std::filesystem::path> resolve(std::string_view name) const;

    std::filesystem::path root_;
};

}  // namespace lumi
