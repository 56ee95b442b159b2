#pragma once

#include "platform/files/DiskFolder.h"

namespace lumi {

// The read-only folder of content shipped with the application (the splash image, embedded
// bundles and manifests). Only reading is offered.
class ApplicationFolder : public IReadableFolder {
public:
    explicit ApplicationFolder(std::filesystem::path root) : disk_(std::move(root)) {}

    const std::filesystem::path& root() const { return disk_.root(); }

    FileResult<std::vector<uint8_t>> readBytes(std::string_view name) const override { return disk_.readBytes(name); }
    FileResult<std::string> readText(std::string_view name) const override { return disk_.readText(name); }
    FileResult<bool> exists(std::string_view name) const override { return disk_.exists(name); }

private:
    DiskFolder disk_;
};

}  // namespace lumi
