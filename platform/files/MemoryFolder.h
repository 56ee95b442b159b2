#pragma once

#include <map>

#include "platform/files/IWritableFolder.h"

namespace lumi {

// A folder held in memory, for tests of the code that reads and writes files. Names are
// checked as on the disk; writes can be made to fail to exercise error paths.
class MemoryFolder : public IWritableFolder {
public:
    void failWrites(bool fail) { failWrites_ = fail; }
    const std::map<std::string, std::vector<uint8_t>>& files() const { return files_; }
    int writeCount() const { return writes_; }

    FileResult<std::vector<uint8_t>> readBytes(std::string_view name) const override;
    FileResult<std::string> readText(std::string_view name) const override;
    FileResult<bool> exists(std::string_view name) const override;
    FileResult<> write(std::string_view name, const std::vector<uint8_t>& bytes) override;
    FileResult<> writeText(std::string_view name, std::string_view text) override;
    FileResult<bool> remove(std::string_view name) override;
    FileResult<> makeParents(std::string_view name) override;

private:
    std::map<std::string, std::vector<uint8_t>> files_;
    bool failWrites_ = false;
    int writes_ = 0;
};

}  // namespace lumi
