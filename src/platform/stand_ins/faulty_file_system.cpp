/*
 * Asks for a switched-on fault before handing a call to the real file system. Files and folders
 * opened here are wrapped in FaultyFile and FaultyFolder, which hold a reference back to the
 * FaultyFileSystem. A fault set after opening therefore still takes effect, and the wrappers must
 * not outlive that object. The disk space, the one-time write stop and the count of taken names
 * are shared by everything opened through it.
 */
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
        // Each write sets error_ afresh, so a write that meets no fault also clears the error an
        // earlier call left.
        if ((error_ = files_.failureOf(Call::Write))) return 0;
        std::size_t allowed = count;
        // Taking the limit resets it to -1, so it cuts one write only. 0 is a real limit that lets
        // no byte through.
        if (const long stop = std::exchange(files_.nextWriteStopsAfter, -1); stop >= 0)
            allowed = std::min(allowed, static_cast<std::size_t>(stop));
        long& space = files_.diskSpace;
        // With diskSpace 10, a write of 16 passes 10 bytes, leaves 0 and reports a full disk. With
        // nextWriteStopsAfter 4 as well, it passes 4, leaves 6 and reports an I/O error.
        if (space >= 0) allowed = std::min(allowed, static_cast<std::size_t>(space));
        const auto written = file_->write(bytes, allowed);
        if (space >= 0) space -= static_cast<long>(written);
        // A short write must leave an error behind. When the real file has one of its own, error_
        // stays empty so that error() passes the real one on.
        if (written < count && !file_->error())
            error_ = std::make_error_code(space == 0 ? std::errc::no_space_on_device
                                                     : std::errc::io_error);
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
    std::error_code error() const override { return error_ ? error_ : file_->error(); }

  private:
    // The error sticks: after a failed write or sync, the calls that go through here fail too,
    // without reaching the real file if they ask here first, until another write resets error_.
    bool works(Call call) {
        if (auto failure = files_.failureOf(call)) error_ = failure;
        return !error_;
    }
    std::unique_ptr<OpenFile> file_;
    FaultyFileSystem& files_;
    std::error_code error_;
};

// A failed open stays nullptr instead of becoming a wrapper around nothing, so callers can still
// test the pointer.
std::unique_ptr<OpenFile> Wrapped(std::unique_ptr<OpenFile> file, FaultyFileSystem& files) {
    if (!file) return nullptr;
    return std::make_unique<FaultyFile>(std::move(file), files);
}

// The real folder, with the faults of the file system it came from.
class FaultyFolder : public Folder {
  public:
    FaultyFolder(std::unique_ptr<Folder> folder, FaultyFileSystem& files)
        : folder_(std::move(folder)), files_(files) {}
    FileStatus status() override { return folder_->status(); }
    FileStatus statusOf(const std::string& name) override { return folder_->statusOf(name); }
    std::vector<std::string> names(std::error_code& error) override {
        // Listing a folder has no fault of its own and shares the one for opening to read.
        if ((error = files_.failureOf(Call::OpenRead))) return {};
        return folder_->names(error);
    }
    std::unique_ptr<Folder> openFolder(const std::string& name, std::error_code& error) override {
        auto folder = folder_->openFolder(name, error);
        if (!folder) return nullptr;
        // The subfolder gets the same FaultyFileSystem, so faults reach files created at any
        // depth.
        return std::make_unique<FaultyFolder>(std::move(folder), files_);
    }
    std::unique_ptr<OpenFile> createPrivate(const std::string& name,
                                            std::error_code& error) override {
        // The name is recorded as given, without the folder's path, and the real folder is touched
        // only when no fault applies.
        if (!files_.mayCreate(name, error)) return nullptr;
        return Wrapped(folder_->createPrivate(name, error), files_);
    }
    std::error_code renameNew(const std::string& from, const std::string& to) override {
        // Shares the Replace fault with FaultyFileSystem::replace, so switching that on fails both
        // ways of renaming.
        if (auto error = files_.failureOf(Call::Replace)) return error;
        return folder_->renameNew(from, to);
    }
    void remove(const std::string& name) override { folder_->remove(name); }
    bool sync() override { return !files_.failureOf(Call::SyncDirectory) && folder_->sync(); }

  private:
    std::unique_ptr<Folder> folder_;
    FaultyFileSystem& files_;
};

// Maps an open mode to the kind of fault that can stop it. Both reading modes leave the switch and
// reach the return at the end.
Call OpeningCall(OpenMode mode) {
    switch (mode) {
        case OpenMode::CreateNew:
            return Call::Create;
        case OpenMode::WriteExisting:
        case OpenMode::WriteDevice:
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
// Installs nullptr rather than whatever was in place before, so two of these objects should not
// overlap in lifetime.
FaultyFileSystem::~FaultyFileSystem() {
    setFileSystem(nullptr);
}

// An empty error_code tests as false, which lets callers assign the result and check it in one
// condition.
std::error_code FaultyFileSystem::failureOf(Call call) const {
    const auto failure = failing.find(call);
    if (failure == failing.end()) return {};
    return std::make_error_code(failure->second);
}

// Paths are compared as plain text, so another spelling of a listed path does not match.
bool FaultyFileSystem::mayWrite(const std::string& path) {
    return std::ranges::find(readOnly, path) == readOnly.end() &&
           StandardFileSystem::mayWrite(path);
}

// The attempt is recorded and the hook called before any fault is looked at. Refused names thus
// appear in created too, and the hook can still switch on a fault for this very file. With
// namesTaken at 2, two attempts fail with file_exists and the third goes on to the Create fault.
bool FaultyFileSystem::mayCreate(const std::string& path, std::error_code& error) {
    created.push_back(path);
    if (onCreate) onCreate(path);
    if (namesTaken > 0) {
        --namesTaken;
        error = std::make_error_code(std::errc::file_exists);
        return false;
    }
    return !(error = failureOf(Call::Create));
}

std::unique_ptr<OpenFile> FaultyFileSystem::open(const std::string& path, OpenMode mode,
                                                 std::error_code& error) {
    if (mode == OpenMode::CreateNew && !mayCreate(path, error)) return nullptr;
    // For CreateNew this asks about Create a second time and gets the same answer, since nothing
    // changes in between.
    if ((error = failureOf(OpeningCall(mode)))) return nullptr;
    return Wrapped(StandardFileSystem::open(path, mode, error), *this);
}

std::unique_ptr<Folder> FaultyFileSystem::openFolder(const std::string& path,
                                                     std::error_code& error) {
    if ((error = failureOf(Call::OpenRead))) return nullptr;
    auto folder = StandardFileSystem::openFolder(path, error);
    if (!folder) return nullptr;
    return std::make_unique<FaultyFolder>(std::move(folder), *this);
}

std::unique_ptr<OpenFile> FaultyFileSystem::openStandardOutput(std::error_code& error) {
    if ((error = failureOf(Call::OpenExisting))) return nullptr;
    return Wrapped(StandardFileSystem::openStandardOutput(error), *this);
}

std::error_code FaultyFileSystem::replace(const std::string& from, const std::string& to) {
    if (auto error = failureOf(Call::Replace)) return error;
    return StandardFileSystem::replace(from, to);
}

bool FaultyFileSystem::syncDirectory(const std::string& directory) {
    return !failureOf(Call::SyncDirectory) && StandardFileSystem::syncDirectory(directory);
}

}  // namespace platform
