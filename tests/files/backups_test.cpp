// The backups folder: the user's alone, backups that never take the place of anything in it,
// names that sort in time order, and the read-backs of verify kept apart from the reads.
#include "files/backups.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files_fixture.h"
#include "model/image_map.h"
#include "platform/atomic_save.h"
#include "platform/stand_ins/faulty_file_system.h"
#include "platform/stand_ins/manual_clock.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4242;

unsigned ModeOf(const fs::path& path) {
    struct stat s {};
    ::lstat(path.c_str(), &s);
    return s.st_mode & 07777;
}

// Runs what a second user does in a child process of that user; true when it ended well.
bool AsOtherUser(const std::function<bool()>& act) {
    const pid_t child = ::fork();
    if (child == 0) {
        const bool done = ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0 && act();
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class BackupsTest : public FilesTest {
  protected:
    BackupsTest() {
        ::setenv("XDG_DATA_HOME", PathOf("data").c_str(), 1);
        clock.advance(1'800'000'000'000);  // one second of 2027, the same for every backup
        image = Bytes(layout::kImageSize, 0x5a);
    }
    fs::path Folder() const { return dir / "data" / "kvclone" / "backups"; }
    std::string Backup(BackupKind kind = BackupKind::Read) {
        return BackupRadioImage(*radio, nullptr, image.data(), kind);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Folder()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::vector<std::string> Listed() {
        std::string problem;
        std::vector<std::string> names;
        for (const BackupEntry& e : ListBackups(*radio, problem)) names.push_back(e.name);
        EXPECT_EQ(problem, "");
        return names;
    }
    std::string Stamp() const { return fs::path(firstName).stem().string(); }
    void Touch(const std::string& name) const { std::ofstream(Folder() / name) << "old"; }

    platform::ManualClock clock;
    Bytes image;
    std::string firstName;
};

TEST_F(BackupsTest, TheFoldersAndTheBackupsAreTheUsersAlone) {
    const std::string path = Backup();
    ASSERT_FALSE(path.empty()) << ui.messages.back().text;
    EXPECT_EQ(ModeOf(dir / "data" / "kvclone"), 0700u);
    EXPECT_EQ(ModeOf(Folder()), 0700u);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ImageIn(ReadFileBytes(path)), image);
    EXPECT_TRUE(ui.messages.empty());
}

// A dangling link named like the next backup, or any file of that name, is passed over: the
// backup takes the next free name and nothing is written where the link points.
TEST_F(BackupsTest, ANameTakenByALinkOrAFileIsPassedOver) {
    firstName = fs::path(Backup()).filename().string();
    fs::remove(Folder() / firstName);
    const fs::path victim = dir / "victim.kvf";
    fs::create_symlink(victim, Folder() / firstName);
    Touch(Stamp() + "_02.kvf");
    const std::string path = Backup();
    EXPECT_EQ(fs::path(path).filename(), Stamp() + "_03.kvf");
    EXPECT_FALSE(fs::exists(victim));
    EXPECT_EQ(ReadFileBytes(Folder() / (Stamp() + "_02.kvf")), Bytes({'o', 'l', 'd'}));
    EXPECT_EQ(ImageIn(ReadFileBytes(path)), image);
}

// Earlier versions numbered a second's later backups -2, -3 ... -10, which sort before the
// plain name; the listing and the trimming go by time all the same.
TEST_F(BackupsTest, ListingOrderIsTimeOrder) {
    firstName = fs::path(Backup()).filename().string();
    for (const std::string suffix : {"-10", "-2", "_03"}) Touch(Stamp() + suffix + ".kvf");
    Touch("2026-12-25_235959.kvf");
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"2026-12-25_235959.kvf", firstName, Stamp() + "-2.kvf",
                                        Stamp() + "_03.kvf", Stamp() + "-10.kvf"}));
    EXPECT_EQ(fs::path(Backup()).filename(), Stamp() + "_02.kvf");
}

TEST_F(BackupsTest, TrimmingRemovesTheOldestOfTheSameSecondFirst) {
    firstName = fs::path(Backup()).filename().string();
    for (int k = 2; k <= 49; ++k) Touch(Stamp() + "-" + std::to_string(k) + ".kvf");
    Touch(Stamp() + "-50.kvf");
    ASSERT_EQ(Listed().size(), 50u);
    const std::string newest = fs::path(Backup()).filename().string();
    const std::vector<std::string> kept = Listed();
    ASSERT_EQ(kept.size(), 50u);
    EXPECT_EQ(kept.front(), Stamp() + "-2.kvf");
    EXPECT_EQ(kept.back(), Stamp() + "-50.kvf");
    EXPECT_FALSE(fs::exists(Folder() / firstName));
    EXPECT_TRUE(fs::exists(Folder() / newest));
}

// Reads cannot be pushed out by read-backs, and the listing tells which is which.
TEST_F(BackupsTest, ReadBacksAreKeptApartFromReads) {
    for (std::size_t k = 0; k < kBackupsKept; ++k) ASSERT_FALSE(Backup().empty());
    for (std::size_t k = 0; k < kBackupsKept + 5; ++k)
        ASSERT_FALSE(Backup(BackupKind::ReadBack).empty());
    std::string problem;
    const std::vector<BackupEntry> entries = ListBackups(*radio, problem);
    ASSERT_EQ(entries.size(), 2 * kBackupsKept);
    const auto reads = std::count_if(entries.begin(), entries.end(), [](const BackupEntry& e) {
        return e.kind == BackupKind::Read;
    });
    EXPECT_EQ(reads, static_cast<long>(kBackupsKept));
    for (const BackupEntry& e : entries)
        EXPECT_EQ(e.name.starts_with("verify-"), e.kind == BackupKind::ReadBack) << e.name;
}

// Two processes backing up reads in the same second keep one backup each, whole, 20 times.
TEST_F(BackupsTest, TwoReadsInOneSecondKeepTwoBackups) {
    constexpr int kPairs = 20;
    for (int pair = 0; pair < kPairs; ++pair) {
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            if ((child = ::fork()) != 0) continue;
            ::close(start[1]);
            char go;
            ::read(start[0], &go, 1);  // both start together, when the pipe is closed
            ::_exit(Backup().empty() ? 1 : 0);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
    }
    const std::vector<std::string> names = Listed();
    EXPECT_EQ(names.size(), 2u * kPairs);
    for (const std::string& name : names)
        EXPECT_EQ(ImageIn(ReadFileBytes(Folder() / name)), image) << name;
}

// A folder another user owns or may write is not used: the read is told, nothing is written
// into it, and the backup is not made anywhere else either.
TEST_F(BackupsTest, AFolderOthersMayWriteIsRefused) {
    ASSERT_FALSE(Backup().empty());
    const struct {
        const char* what;
        fs::path folder;
        unsigned mode;
        const char* reason;
    } cases[] = {
        {"kvclone writable by others", dir / "data" / "kvclone", 0777, "Other users may write"},
        {"backups writable by the group", Folder(), 0770, "Other users may write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.clear();
        const auto before = Names();
        ::chmod(c.folder.c_str(), c.mode);
        EXPECT_EQ(Backup(), "");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find(c.reason), std::string::npos) << ui.messages[0].text;
        EXPECT_NE(ui.messages[0].text.find("The data read is kept all the same."),
                  std::string::npos);
        std::string problem;
        EXPECT_TRUE(ListBackups(*radio, problem).empty());
        EXPECT_NE(problem.find(c.reason), std::string::npos);
        ::chmod(c.folder.c_str(), 0700);
        EXPECT_EQ(Names(), before);
    }
}

// The attacks of a second user on a shared data folder: a kvclone folder of its own made
// before the victim's first read, or a link named kvclone into its own folder.
TEST_F(BackupsTest, ASecondUsersFolderOrLinkIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs the superuser";
    const fs::path shared = dir / "data";
    fs::create_directories(shared);
    ::chmod(dir.c_str(), 0755);
    ::chmod(shared.c_str(), 01777);
    const fs::path attackers = dir / "attacker";
    fs::create_directories(attackers / "backups");
    ::chown(attackers.c_str(), kOtherUser, kOtherUser);
    ::chown((attackers / "backups").c_str(), kOtherUser, kOtherUser);
    ::chmod(attackers.c_str(), 0755);
    const std::vector<std::function<bool()>> plants = {
        [&] { return ::mkdir((shared / "kvclone").c_str(), 0755) == 0; },
        [&] { return ::symlink(attackers.c_str(), (shared / "kvclone").c_str()) == 0; },
    };
    for (const auto& plant : plants) {
        fs::remove_all(shared / "kvclone");
        ui.messages.clear();
        ASSERT_TRUE(AsOtherUser(plant));
        EXPECT_EQ(Backup(), "");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_NE(ui.messages[0].text.find("The folder belongs to another user."),
                  std::string::npos)
            << ui.messages[0].text;
        EXPECT_TRUE(fs::is_empty(attackers / "backups"));
    }
}

TEST_F(BackupsTest, AFolderThatCannotBeReadIsAProblemNotAnEmptyList) {
    std::string problem;
    EXPECT_TRUE(ListBackups(*radio, problem).empty());
    EXPECT_EQ(problem, "") << "no folder yet: no backups";
    ASSERT_FALSE(Backup().empty());
    platform::FaultyFileSystem files;
    files.fail(platform::FaultyFileSystem::Call::OpenRead, std::errc::permission_denied);
    EXPECT_TRUE(ListBackups(*radio, problem).empty());
    EXPECT_EQ(problem, "Permission denied.");
}

// The leftover of a backup killed between its first byte and its name goes at the next backup,
// once it is old enough to be no save still running.
TEST_F(BackupsTest, OldLeftoversOfKilledBackupsAreRemoved) {
    ASSERT_FALSE(Backup().empty());
    const std::string old = std::string(platform::kTemporaryPrefix) + "old123";
    const std::string fresh = std::string(platform::kTemporaryPrefix) + "new123";
    Touch(old);
    Touch(fresh);
    fs::last_write_time(Folder() / old, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_FALSE(Backup().empty());
    EXPECT_FALSE(fs::exists(Folder() / old));
    EXPECT_TRUE(fs::exists(Folder() / fresh));
}

}  // namespace
