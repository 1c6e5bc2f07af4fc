#include "platform/stand_ins/faulty_file_system.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

using Call = FaultyFileSystem::Call;

class FaultyFile : public OpenFile {
  public:
    FaultyFile(std::unique_ptr<OpenFile> file, FaultyFileSystem& files)
        : file_(std::move(file)), files_(files) {}
    std::size_t read(std::uint8_t* bytes, std::size_t count, std::error_code& error) override {
        if ((error = files_.failureOf(Call::Read))) return 0;
        return file_->read(bytes, count, error);
    }
    std::size_t write(const std::uint8_t* bytes, std::size_t count) override {
        if (files_.failureOf(Call::Write)) return 0;
        if (const long stop = std::exchange(files_.nextWriteStopsAfter, -1); stop >= 0)
            count = std::min(count, static_cast<std::size_t>(stop));
        long& space = files_.diskSpace;
        if (space < 0) return file_->write(bytes, count);
        const auto written = file_->write(bytes, std::min(count, static_cast<std::size_t>(space)));
        space -= static_cast<long>(written);
        return written;
    }
    bool resize(std::size_t size) override { return works(Call::Resize) && file_->resize(size); }
    bool sync() override { return works(Call::Sync) && file_->sync(); }
    bool setMode(unsigned mode) override { return works(Call::SetMode) && file_->setMode(mode); }
    bool setOwner(unsigned owner, unsigned group) override {
        return works(Call::SetOwner) && file_->setOwner(owner, group);
    }
    // A failed close still closes, as the system's does.
    bool close() override { return file_->close() && works(Call::Close); }

  private:
    bool works(Call call) const { return !files_.failureOf(call); }
    std::unique_ptr<OpenFile> file_;
    FaultyFileSystem& files_;
};

Call OpeningCall(OpenMode mode) {
    switch (mode) {
        case OpenMode::CreateNew:
            return Call::Create;
        case OpenMode::WriteExisting:
            return Call::OpenExisting;
        case OpenMode::Read:
        case OpenMode::ReadRegular:
            break;
    }
    return Call::OpenRead;
}

}  // namespace

FaultyFileSystem::FaultyFileSystem() {
    setFileSystem(this);
}
FaultyFileSystem::~FaultyFileSystem() {
    setFileSystem(nullptr);
}

std::error_code FaultyFileSystem::failureOf(Call call) const {
    const auto failure = failing.find(call);
    if (failure == failing.end()) return {};
    return std::make_error_code(failure->second);
}

bool FaultyFileSystem::mayWrite(const std::string& path) {
    return std::ranges::find(readOnly, path) == readOnly.end() &&
           StandardFileSystem::mayWrite(path);
}

std::unique_ptr<OpenFile> FaultyFileSystem::open(const std::string& path, OpenMode mode,
                                                 std::error_code& error) {
    if (mode == OpenMode::CreateNew) {
        created.push_back(path);
        if (namesTaken > 0) {
            --namesTaken;
            error = std::make_error_code(std::errc::file_exists);
            return nullptr;
        }
    }
    if ((error = failureOf(OpeningCall(mode)))) return nullptr;
    auto file = StandardFileSystem::open(path, mode, error);
    if (!file) return nullptr;
    return std::make_unique<FaultyFile>(std::move(file), *this);
}

std::error_code FaultyFileSystem::replace(const std::string& from, const std::string& to) {
    if (auto error = failureOf(Call::Replace)) return error;
    return StandardFileSystem::replace(from, to);
}

bool FaultyFileSystem::syncDirectory(const std::string& directory) {
    return !failureOf(Call::SyncDirectory) && StandardFileSystem::syncDirectory(directory);
}

}  // namespace platform
