// The atomic save on the real file system: what it replaces and what it keeps, for every kind
// of thing found at the path; and, with faults, that nothing is lost when a call fails.
#include "platform/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/stand_ins/faulty_file_system.h"
#include "scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::SaveResult;
using Call = platform::FaultyFileSystem::Call;

class AtomicSaveTest : public ScratchDirTest {
  protected:
    SaveResult Save(const std::string& path, const std::string& text) {
        return platform::saveAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()),
                                        text.size());
    }
};

struct TargetKind {
    const char* what;
    std::function<std::string(const fs::path& dir)> make;  // the path to save at
    SaveResult result;
    std::function<void(const fs::path& dir)> check;  // what must hold afterwards
};

void ExpectFile(const fs::path& path, const std::string& text, unsigned mode) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << path;
    EXPECT_EQ(TextOf(path), text) << path;
    EXPECT_EQ(ModeOf(path), mode) << path;
}

std::string Make(const fs::path& path, const std::string& text, unsigned mode) {
    std::ofstream(path) << text;
    fs::permissions(path, static_cast<fs::perms>(mode));
    return path.string();
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

const TargetKind kKinds[] = {
    {"nothing there yet", [](auto& d) { return (d / "radio.kvf").string(); }, SaveResult::Saved,
     [](auto& d) { ExpectFile(d / "radio.kvf", "new", NewFileMode()); }},
    {"a private file", [](auto& d) { return Make(d / "radio.kvf", "old", 0600); },
     SaveResult::Saved, [](auto& d) { ExpectFile(d / "radio.kvf", "new", 0600); }},
    {"a file with set-id bits", [](auto& d) { return Make(d / "radio.kvf", "old", 02751); },
     SaveResult::Saved, [](auto& d) { ExpectFile(d / "radio.kvf", "new", 02751); }},
    {"a link to a file",
     [](auto& d) {
         Make(d / "real.kvf", "old", 0640);
         fs::create_symlink("real.kvf", d / "link.kvf");
         return (d / "link.kvf").string();
     },
     SaveResult::Saved,
     [](auto& d) {
         ExpectFile(d / "real.kvf", "new", 0640);
         EXPECT_EQ(fs::read_symlink(d / "link.kvf"), "real.kvf");
     }},
    {"a chain of links, one absolute, into another directory",
     [](auto& d) {
         fs::create_directory(d / "sub");
         Make(d / "sub" / "real.kvf", "old", 0600);
         fs::create_symlink(d / "sub" / "real.kvf", d / "sub" / "abs.kvf");
         fs::create_symlink("sub/abs.kvf", d / "link.kvf");
         return (d / "link.kvf").string();
     },
     SaveResult::Saved,
     [](auto& d) {
         ExpectFile(d / "sub" / "real.kvf", "new", 0600);
         EXPECT_TRUE(fs::is_symlink(d / "sub" / "abs.kvf"));
         EXPECT_TRUE(fs::is_symlink(d / "link.kvf"));
     }},
    {"a link to a file yet to be made",
     [](auto& d) {
         fs::create_symlink("later.kvf", d / "link.kvf");
         return (d / "link.kvf").string();
     },
     SaveResult::Saved,
     [](auto& d) {
         ExpectFile(d / "later.kvf", "new", NewFileMode());
         EXPECT_TRUE(fs::is_symlink(d / "link.kvf"));
     }},
    {"a loop of links",
     [](auto& d) {
         fs::create_symlink("b.kvf", d / "a.kvf");
         fs::create_symlink("a.kvf", d / "b.kvf");
         return (d / "a.kvf").string();
     },
     SaveResult::CannotCreate,
     [](auto& d) { EXPECT_TRUE(fs::is_symlink(d / "a.kvf") && fs::is_symlink(d / "b.kvf")); }},
    {"a link to a device",
     [](auto& d) {
         fs::create_symlink("/dev/null", d / "null.kvf");
         return (d / "null.kvf").string();
     },
     SaveResult::Saved, [](auto& d) { EXPECT_TRUE(fs::is_symlink(d / "null.kvf")); }},
    {"a directory",
     [](auto& d) {
         fs::create_directory(d / "radio.kvf");
         return (d / "radio.kvf").string();
     },
     SaveResult::CannotCreate, [](auto& d) { EXPECT_TRUE(fs::is_directory(d / "radio.kvf")); }},
    {"a name of 255 bytes", [](auto& d) { return Make(d / std::string(255, 'n'), "old", 0644); },
     SaveResult::Saved, [](auto& d) { ExpectFile(d / std::string(255, 'n'), "new", 0644); }},
    {"a new name of 241 bytes", [](auto& d) { return (d / std::string(241, 'n')).string(); },
     SaveResult::Saved,
     [](auto& d) { ExpectFile(d / std::string(241, 'n'), "new", NewFileMode()); }},
};

TEST_F(AtomicSaveTest, SavesWhatIsAtThePathTheWayItsKindNeeds) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        EXPECT_EQ(Save(kind.make(dir), "new"), kind.result);
        kind.check(dir);
        for (const auto& name : Entries())
            EXPECT_FALSE(name.starts_with(platform::kTemporaryPrefix)) << name;
    }
}

// A FIFO (or a device) is not replaced by a file: the bytes go to whoever reads it.
TEST_F(AtomicSaveTest, AFifoIsWrittenInPlace) {
    const std::string fifo = PathOf("radio.kvf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = TextOf(fifo); });
    EXPECT_EQ(Save(fifo, "new"), SaveResult::Saved);
    reader.join();
    EXPECT_EQ(received, "new");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Entries(), std::vector<std::string>{"radio.kvf"});
}

TEST_F(AtomicSaveTest, TheNewFileIsShortUniqueAndBesideTheTarget) {
    const std::string path = PathOf(std::string(250, 'n'));
    platform::FaultyFileSystem disk;
    ASSERT_EQ(Save(path, "one"), SaveResult::Saved);
    ASSERT_EQ(Save(path, "two"), SaveResult::Saved);
    ASSERT_EQ(disk.created.size(), 2u);
    EXPECT_NE(disk.created[0], disk.created[1]);
    for (const fs::path created : disk.created) {
        EXPECT_EQ(created.parent_path(), dir);
        EXPECT_TRUE(created.filename().string().starts_with(platform::kTemporaryPrefix));
        EXPECT_LE(created.filename().string().size(), 16u);
    }
}

// Names already taken (leftovers of a killed save, or links planted by another user) are
// passed over, and what they point at is never written.
TEST_F(AtomicSaveTest, TakenNamesArePassedOver) {
    const std::string path = WriteFile("radio.kvf", "old");
    const std::string victim = WriteFile("victim", "keep");
    fs::create_symlink(victim, dir / ".kvclone-saving");
    WriteFile(".kvclone-abc123", "stale");
    platform::FaultyFileSystem disk;
    disk.namesTaken = 5;
    EXPECT_EQ(Save(path, "new"), SaveResult::Saved);
    EXPECT_EQ(disk.created.size(), 6u);
    EXPECT_EQ(TextOf(path), "new");
    EXPECT_EQ(TextOf(victim), "keep");

    disk.namesTaken = 1000;  // no free name at all
    EXPECT_EQ(Save(path, "newer"), SaveResult::CannotCreate);
    EXPECT_EQ(TextOf(path), "new");
}

ino_t InodeOf(const std::string& path) {
    struct stat s {};
    ::stat(path.c_str(), &s);
    return s.st_ino;
}

// A directory that takes no new file, or will not let this user replace the one there (a
// shared directory), still lets the file be written in place.
TEST_F(AtomicSaveTest, WhereOnlyTheFileMayBeWrittenItIsWrittenInPlace) {
    const struct {
        const char* what;
        Call call;
        std::errc error;
    } refusals[] = {
        {"a read-only directory", Call::Create, std::errc::permission_denied},
        {"a shared directory", Call::Replace, std::errc::operation_not_permitted},
        {"a mode that cannot be given", Call::SetMode, std::errc::operation_not_permitted},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        const std::string path = WriteFile("radio.kvf", "older and longer", 0604);
        const ino_t inode = InodeOf(path);
        platform::FaultyFileSystem disk;
        disk.fail(r.call, r.error);
        EXPECT_EQ(Save(path, "new"), SaveResult::Saved);
        ExpectFile(path, "new", 0604);
        EXPECT_EQ(InodeOf(path), inode);
        EXPECT_EQ(Entries(), std::vector<std::string>{"radio.kvf"});

        disk.fail(Call::OpenExisting, std::errc::permission_denied);
        EXPECT_EQ(Save(path, "x"), SaveResult::CannotCreate);
        EXPECT_EQ(TextOf(path), "new");
    }
}

// Written in place, a write that stops at any byte gets the old contents put back.
TEST_F(AtomicSaveTest, AFailedWriteInPlacePutsTheOldFileBack) {
    const std::string old(600, 'o');
    const std::string text(400, 'n');
    const std::string path = WriteFile("radio.kvf", old);
    platform::FaultyFileSystem disk;
    disk.fail(Call::Create, std::errc::permission_denied);
    for (long written = 0; written < static_cast<long>(text.size()); ++written) {
        disk.nextWriteStopsAfter = written;
        ASSERT_EQ(Save(path, text), SaveResult::WriteFailed) << written;
        ASSERT_EQ(TextOf(path), old) << written;
    }
    for (const Call call : {Call::Resize, Call::Sync}) {
        disk.failing = {{Call::Create, std::errc::permission_denied}, {call, std::errc::io_error}};
        EXPECT_EQ(Save(path, text), SaveResult::WriteFailed);
        EXPECT_EQ(TextOf(path), old);
    }
    disk.failing = {{Call::Create, std::errc::permission_denied}};
    EXPECT_EQ(Save(path, text), SaveResult::Saved);
    EXPECT_EQ(TextOf(path), text);
}

// Calls whose failure costs nothing of the saved data do not fail the save.
TEST_F(AtomicSaveTest, WhatCanBeDoneWithoutIsDoneWithout) {
    for (const Call call : {Call::SetOwner, Call::SyncDirectory}) {
        const std::string path = WriteFile("radio.kvf", "old", 0600);
        platform::FaultyFileSystem disk;
        disk.fail(call);
        EXPECT_EQ(Save(path, "new"), SaveResult::Saved);
        ExpectFile(path, "new", 0600);
    }
}

TEST_F(AtomicSaveTest, KeepsOwnerAndGroupWhereAllowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may give a file to another user";
    const std::string path = WriteFile("radio.kvf", "old", 0640);
    ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
    ASSERT_EQ(Save(path, "new"), SaveResult::Saved);
    struct stat s {};
    ASSERT_EQ(::stat(path.c_str(), &s), 0);
    EXPECT_EQ(s.st_uid, 4242u);
    EXPECT_EQ(s.st_gid, 4343u);
    EXPECT_EQ(s.st_mode & 07777, 0640u);
}

// In a directory everyone may write, such as /tmp, a link another user made is not followed:
// it could point this user's save at any of this user's files.
TEST_F(AtomicSaveTest, AnotherUsersLinkInASharedDirectoryIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the superuser may make links of another user";
    const fs::path shared = dir / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, static_cast<fs::perms>(01777));
    ASSERT_EQ(::chown(shared.c_str(), 4242, 4242), 0);
    const std::string mine = WriteFile("mine.kvf", "keep");
    fs::create_symlink(mine, shared / "radio.kvf");
    ASSERT_EQ(::lchown((shared / "radio.kvf").c_str(), 4343, 4343), 0);
    EXPECT_EQ(Save((shared / "radio.kvf").string(), "new"), SaveResult::CannotCreate);
    EXPECT_EQ(TextOf(mine), "keep");

    // The directory's owner may link there, and so may this user.
    for (const unsigned owner : {4242u, static_cast<unsigned>(::geteuid())}) {
        ASSERT_EQ(::lchown((shared / "radio.kvf").c_str(), owner, owner), 0);
        EXPECT_EQ(Save((shared / "radio.kvf").string(), "new"), SaveResult::Saved);
        EXPECT_EQ(TextOf(mine), "new");
        WriteFile("mine.kvf", "keep");
    }
}

// A pipe has no path: the system's links to it (/dev/fd/N, /dev/stdout) are written through,
// where following them would find no file.
TEST_F(AtomicSaveTest, APipeIsWrittenThroughTheSystemsLinkToIt) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    EXPECT_EQ(Save("/dev/fd/" + std::to_string(pipe[1]), "new"), SaveResult::Saved);
    ::close(pipe[1]);
    char got[8] = {};
    EXPECT_EQ(::read(pipe[0], got, sizeof got), 3);
    EXPECT_EQ(std::string(got), "new");
    ::close(pipe[0]);
}

// Standard output is written where it is, a file it appends to kept whole.
TEST_F(AtomicSaveTest, StandardOutputIsWrittenAsItWasGiven) {
    const std::string path = WriteFile("out.csv", "earlier\n");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int appending = ::open(path.c_str(), O_WRONLY | O_APPEND);
    ::dup2(appending, STDOUT_FILENO);
    const SaveResult result = Save(platform::kStandardOutputPath, "new\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    ::close(appending);
    EXPECT_EQ(result, SaveResult::Saved);
    EXPECT_EQ(TextOf(path), "earlier\nnew\n");
}

TEST_F(AtomicSaveTest, AFailedSaveTellsWhy) {
    std::error_code reason;
    const auto bytes = reinterpret_cast<const std::uint8_t*>("new");
    EXPECT_EQ(platform::saveAtomically(PathOf("none/radio.kvf"), bytes, 3, &reason),
              SaveResult::CannotCreate);
    EXPECT_EQ(reason, std::errc::no_such_file_or_directory);
    platform::FaultyFileSystem disk;
    disk.diskSpace = 2;
    EXPECT_EQ(platform::saveAtomically(PathOf("radio.kvf"), bytes, 3, &reason),
              SaveResult::WriteFailed);
    EXPECT_EQ(reason, std::errc::no_space_on_device);
    disk.diskSpace = -1;
    disk.fail(Call::Close);
    EXPECT_EQ(platform::saveAtomically(PathOf("radio.kvf"), bytes, 3, &reason),
              SaveResult::WriteFailed);
    EXPECT_EQ(reason, std::errc::io_error);
    EXPECT_EQ(Entries(), std::vector<std::string>{});
}

// The new file of a save killed before its rename is removed by the next save into the folder,
// once it is old enough to be no save still running; nothing else of the kind is touched.
TEST_F(AtomicSaveTest, OldLeftoversOfKilledSavesAreRemovedAtTheNextSave) {
    const auto old = [&](const std::string& name) {
        fs::last_write_time(PathOf(name), fs::file_time_type::clock::now() - std::chrono::hours(1));
    };
    for (const char* name : {".kvclone-abc123", ".kvclone-new456", ".kvclone-abc",
                             ".kvclone-ab_123", "kvclone-abc123"})
        WriteFile(name, "left");
    for (const char* name :
         {".kvclone-abc123", ".kvclone-abc", ".kvclone-ab_123", "kvclone-abc123"})
        old(name);
    fs::create_symlink("radio.kvf", dir / ".kvclone-lnk123");
    if (::geteuid() == 0) {
        WriteFile(".kvclone-oth123", "another user's");
        old(".kvclone-oth123");
        ASSERT_EQ(::chown(PathOf(".kvclone-oth123").c_str(), 4242, 4242), 0);
    }
    EXPECT_EQ(Save(PathOf("radio.kvf"), "new"), SaveResult::Saved);
    std::vector<std::string> kept = {".kvclone-ab_123", ".kvclone-abc",   ".kvclone-lnk123",
                                     ".kvclone-new456", "kvclone-abc123", "radio.kvf"};
    if (::geteuid() == 0) kept.insert(kept.begin() + 4, ".kvclone-oth123");
    EXPECT_EQ(Entries(), kept);
}

}  // namespace
