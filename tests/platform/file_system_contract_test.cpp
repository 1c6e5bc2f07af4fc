// The file system the program uses and the faulty one the tests use, held to the same results:
// one table of calls, run against both, so that the stand-in cannot drift from the real thing.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "platform/file_system.h"
#include "platform/stand_ins/faulty_file_system.h"
#include "scratch_dir.h"

namespace {

using platform::FileKind;
using platform::FileSystem;
using platform::OpenMode;

// Expected error texts are made at run time, so the table does not depend on how one system words
// them.
std::string Message(std::errc error) {
    return std::make_error_code(error).message();
}

// Turns a status into text such as "regular 640", so that a single string comparison covers kind
// and mode.
std::string Describe(const platform::FileStatus& s) {
    // Indexed by the value of FileKind, so the order here must match the order of that enum.
    static const char* const kKinds[] = {"missing", "regular", "directory", "link", "other"};
    std::string text = kKinds[static_cast<int>(s.kind)];
    // The mode is shown for regular files only, so the expected texts for the other kinds carry
    // none.
    if (s.kind == FileKind::Regular)
        text += " " + (std::stringstream() << std::oct << s.mode).str();
    return text;
}

// What opening gives: the error, or what reading the file gives.
std::string OpenAndRead(FileSystem& files, const std::string& path, OpenMode mode) {
    // The prefix tells a refused open from a failed read. The difference matters for a directory,
    // which OpenMode::Read opens and then cannot read.
    std::error_code error;
    auto file = files.open(path, mode, error);
    if (!file) return "open: " + error.message();
    // One read into 16 bytes is enough, as the fixture's file holds just "abc".
    std::uint8_t bytes[16];
    const std::size_t n = file->read(bytes, sizeof bytes, error);
    if (error) return "read: " + error.message();
    return std::string(bytes, bytes + n);
}

// Writes the text from the start, sets the length to size, and then describes the file with its
// contents. The size may exceed the text, which leaves old bytes standing or adds zero bytes.
std::string OpenToWrite(FileSystem& files, const std::string& path, OpenMode mode,
                        const std::string& text, std::size_t size) {
    std::error_code error;
    auto file = files.open(path, mode, error);
    if (!file) return "open: " + error.message();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (file->write(bytes, text.size()) != text.size()) return "write failed";
    // The steps run in this order and stop at the first that fails. The file is closed before it
    // is looked at below.
    if (!file->resize(size) || !file->sync() || !file->close()) return "finish failed";
    return Describe(files.status(path)) + " " + TextOf(path);
}

// The mask can be read only by setting another, so it is set to 0 and put straight back. It
// belongs to the whole process, so a file made by another thread in between would get wider
// permissions.
mode_t Umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// One row of the contract. The base path passed to run ends in a slash, so a row can append a name
// directly.
struct Case {
    const char* what;
    std::function<std::string(FileSystem&, const std::string& base)> run;
    std::string expected;
};

// Built once, at the first call, so both file systems are held to the very same expected texts,
// including those worked out from the umask and the user id.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"status of a file", [](auto& f, auto& b) { return Describe(f.status(b + "file")); },
         "regular 640"},
        {"status of a link is not followed",
         [](auto& f, auto& b) { return Describe(f.status(b + "link")); }, "link"},
        {"status of the others",
         [](auto& f, auto& b) {
             // The last path goes through a regular file as if it were a directory; that counts as
             // missing, not as an error.
             return Describe(f.status(b + "dir")) + " " + Describe(f.status(b + "fifo")) + " " +
                    Describe(f.status(b + "missing")) + " " + Describe(f.status(b + "file/x"));
         },
         "directory other missing missing"},
        {"link target",
         [](auto& f, auto& b) { return f.linkTarget(b + "link") + "|" + f.linkTarget(b + "file"); },
         "file|"},
        {"may write",
         [](auto& f, auto& b) {
             // A name that does not exist yet counts as writable when it could be created, hence
             // "11".
             return std::to_string(f.mayWrite(b + "file")) + std::to_string(f.mayWrite(b + "new"));
         },
         "11"},
        {"reading a file",
         [](auto& f, auto& b) { return OpenAndRead(f, b + "file", OpenMode::Read); }, "abc"},
        {"reading a file through a link",
         [](auto& f, auto& b) { return OpenAndRead(f, b + "link", OpenMode::ReadRegular); }, "abc"},
        {"reading a directory fails at the read",
         [](auto& f, auto& b) { return OpenAndRead(f, b + "dir", OpenMode::Read); },
         "read: " + Message(std::errc::is_a_directory)},
        {"only regular files when asked, and a FIFO does not wait for a writer",
         [](auto& f, auto& b) {
             // Both are refused at the open, not at the read. Nobody writes to the FIFO, so an
             // open that waited for a writer would hang the test.
             return OpenAndRead(f, b + "dir", OpenMode::ReadRegular) + "|" +
                    OpenAndRead(f, b + "fifo", OpenMode::ReadRegular);
         },
         "open: " + Message(std::errc::invalid_argument) +
             "|open: " + Message(std::errc::invalid_argument)},
        {"reading what is missing",
         [](auto& f, auto& b) { return OpenAndRead(f, b + "missing", OpenMode::ReadRegular); },
         "open: " + Message(std::errc::no_such_file_or_directory)},
        {"a new file gets the usual permissions",
         [](auto& f, auto& b) { return OpenToWrite(f, b + "new", OpenMode::CreateNew, "xyz", 3); },
         "regular " + (std::stringstream() << std::oct << (0666 & ~Umask())).str() + " xyz"},
        {"a new file never takes the place of a file, nor follows a link",
         [](auto& f, auto& b) {
             // The dangling link points at "nowhere". A create that followed it would make that
             // file, so the third part checks that it is still missing.
             return OpenToWrite(f, b + "file", OpenMode::CreateNew, "x", 1) + "|" +
                    OpenToWrite(f, b + "dangling", OpenMode::CreateNew, "x", 1) + "|" +
                    Describe(f.status(b + "nowhere"));
         },
         "open: " + Message(std::errc::file_exists) + "|open: " + Message(std::errc::file_exists) +
             "|missing"},
        {"writing over a file from its start",
         [](auto& f, auto& b) {
             // Writing "xy" over "abc" gives "xyc", and the size of 5 adds two zero bytes. The
             // expected string needs its length of 17 (12 characters of description and 5 of
             // content), as a plain literal would end at the first zero.
             return OpenToWrite(f, b + "file", OpenMode::WriteExisting, "xy", 5);
         },
         std::string("regular 640 xyc\0\0", 17)},
        {"writing over never follows a link nor creates",
         [](auto& f, auto& b) {
             // The link leads to a file that exists, so the error comes from the link itself.
             return OpenToWrite(f, b + "link", OpenMode::WriteExisting, "x", 1) + "|" +
                    OpenToWrite(f, b + "missing", OpenMode::WriteExisting, "x", 1);
         },
         "open: " + Message(std::errc::too_many_symbolic_link_levels) +
             "|open: " + Message(std::errc::no_such_file_or_directory)},
        {"mode and owner of an open file",
         [](auto& f, auto& b) {
             std::error_code error;
             auto file = f.open(b + "file", OpenMode::WriteExisting, error);
             // The owner is set before the mode, because a change of owner may clear the set-id
             // bits, and 04751 has one. Giving the file to the user and group it already runs
             // under needs no privilege.
             const bool owner = file->setOwner(::geteuid(), ::getegid());
             const bool mode = file->setMode(04751);
             file->close();
             return std::to_string(owner && mode) + " " + Describe(f.status(b + "file"));
         },
         "1 regular 4751"},
        {"replacing",
         [](auto& f, auto& b) {
             // The first move takes "file" away. The second has no source and must fail without
             // creating anything, so "file" is still missing at the end.
             const std::error_code moved = f.replace(b + "file", b + "dir/file");
             return moved.message() + "|" + f.replace(b + "missing", b + "file").message() + "|" +
                    Describe(f.status(b + "dir/file")) + " " + Describe(f.status(b + "file"));
         },
         std::error_code().message() + "|" + Message(std::errc::no_such_file_or_directory) +
             "|regular 640 missing"},
        {"removing a link leaves its target",
         [](auto& f, auto& b) {
             // If the removal followed the link, "file" would be the one to go.
             f.remove(b + "link");
             return Describe(f.status(b + "link")) + " " + Describe(f.status(b + "file"));
         },
         "missing regular 640"},
        {"syncing a directory",
         [](auto& f, auto& b) {
             // Success gives 1 and the missing directory 0, hence "10".
             return std::to_string(f.syncDirectory(b + "dir")) +
                    std::to_string(f.syncDirectory(b + "missing"));
         },
         "10"},
        {"who this is", [](auto& f, auto&) { return std::to_string(f.userId()); },
         std::to_string(::geteuid())},
        {"status at the end of the links",
         [](auto& f, auto& b) {
             // Unlike status, this follows links: the first ends at the regular file, the dangling
             // one at nothing.
             return Describe(f.targetStatus(b + "link")) + " " +
                    Describe(f.targetStatus(b + "dangling"));
         },
         "regular 640 missing"},
        {"writing a device, never a file",
         [](auto& f, auto& b) {
             std::error_code error;
             // Opening is enough to show that a device is accepted; nothing is written to it.
             const bool device = f.open("/dev/null", OpenMode::WriteDevice, error) != nullptr;
             // The link leads to a regular file, which this mode must refuse even though the path
             // itself is a link.
             return std::to_string(device) + " " +
                    OpenAndRead(f, b + "link", OpenMode::WriteDevice);
         },
         "1 open: " + Message(std::errc::invalid_argument)},
        {"a folder held open",
         [](auto& f, auto& b) {
             std::error_code error;
             auto folder = f.openFolder(b + "dir", error);
             // The fixture makes no "sub", so opening it here also creates it, with mode 700.
             auto sub = folder->openFolder("sub", error);
             const std::string made = Describe(folder->statusOf("sub")) + " " +
                                      (std::stringstream() << std::oct << sub->status().mode).str();
             auto file = folder->createPrivate("new", error);
             file->close();
             const std::string created = Describe(folder->statusOf("new"));
             // The name is taken now, so a second create must give null instead of opening the
             // file again.
             const bool again = folder->createPrivate("new", error) != nullptr;
             // Renaming onto the existing "sub" must fail and leave "new" in place, or the next
             // rename would have nothing to move.
             const std::error_code renamed = folder->renameNew("new", "sub");
             const std::error_code moved = folder->renameNew("new", "kept");
             std::string names;
             // The names are expected in alphabetical order, "kept" before "sub", though "sub" was
             // made first.
             for (const auto& name : folder->names(error)) names += name + ",";
             return made + "|" + created + "|" + std::to_string(again) + "|" + renamed.message() +
                    "|" + moved.message() + "|" + names;
         },
         "directory 700|regular 600|0|" + Message(std::errc::file_exists) + "|" +
             std::error_code().message() + "|kept,sub,"},
    };
    return cases;
}

class FileSystemContractTest : public ScratchDirTest {
  protected:
    // A fresh set of things to call on: a file, a directory, links and a FIFO.
    std::string Fixture(const std::string& name) {
        // Each name gets a directory of its own, so whatever one case changes or removes cannot
        // reach another.
        const std::filesystem::path base = dir / name;
        std::filesystem::create_directories(base / "dir");
        WriteFile(name + "/file", "abc", 0640);
        std::filesystem::create_symlink("file", base / "link");
        // Nothing called "nowhere" is made here; the cases on dangling links depend on that.
        std::filesystem::create_symlink("nowhere", base / "dangling");
        ::mkfifo((base / "fifo").c_str(), 0600);
        return base.string() + "/";
    }
    void RunAll(FileSystem& files, const std::string& name) {
        int i = 0;
        // The running number gives every case a new fixture (standard0, standard1 and so on),
        // because many cases rename, remove or overwrite what they find. A mismatch does not stop
        // the loop, so one run shows all the differences.
        for (const auto& c : Cases()) {
            SCOPED_TRACE(name + ": " + c.what);
            EXPECT_EQ(c.run(files, Fixture(name + std::to_string(i++))), c.expected);
        }
    }
};

TEST_F(FileSystemContractTest, TheFaultyStandInGivesWhatTheSystemGives) {
    platform::StandardFileSystem standard;
    RunAll(standard, "standard");
    platform::FaultyFileSystem faulty;
    RunAll(faulty, "faulty");
}

}  // namespace
