/*
 * Passes file operations on to the standard file system unless a fault is switched on. Created
 * files are wrapped so that all their writes draw on the one diskSpace count, which may be changed
 * while they are open.
 */
#include "platform/headless/faulty_file_system.h"

#include <algorithm>

namespace platform {

namespace {

class FillingFile : public OutputFile {
  public:
    FillingFile(std::unique_ptr<OutputFile> file, long& space)
        : file_(std::move(file)), space_(space) {}
    std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
        if (space_ < 0) return file_->write(bytes, count);
        // With 10 bytes left, a write of 16 passes on 10 and returns 10; the next one returns 0.
        const auto fits = std::min(count, static_cast<std::size_t>(space_));
        const auto written = file_->write(bytes, fits);
        space_ -= static_cast<long>(written);
        return written;
    }
    bool close() override { return file_->close(); }

  private:
    std::unique_ptr<OutputFile> file_;
    // Refers to the file system's own diskSpace, so that object must outlive the files it creates.
    long& space_;
};

}  // namespace

FaultyFileSystem::FaultyFileSystem() {
    setFileSystem(this);
}
FaultyFileSystem::~FaultyFileSystem() {
    setFileSystem(nullptr);
}

std::unique_ptr<OutputFile> FaultyFileSystem::create(const std::string& path) {
    // Noted before the fault is checked, so refused attempts are listed too.
    created.push_back(path);
    if (failCreate) return nullptr;
    auto file = StandardFileSystem::create(path);
    if (!file) return nullptr;
    return std::make_unique<FillingFile>(std::move(file), diskSpace);
}

bool FaultyFileSystem::mayWrite(const std::string& path) {
    return std::ranges::find(readOnly, path) == readOnly.end() &&
           StandardFileSystem::mayWrite(path);
}

bool FaultyFileSystem::replace(const std::string& from, const std::string& to) {
    return !failReplace && StandardFileSystem::replace(from, to);
}

}  // namespace platform
