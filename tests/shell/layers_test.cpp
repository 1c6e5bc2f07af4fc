// The program is built in floors: each folder of src/ may include its own headers and those of
// the folders below it, never one above or beside it, and it is a library that links only the
// libraries of those folders. The tables are the whole rule; a folder missing from them fails the
// test, so a new folder has to take its place on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

const Folders kBase = {"platform", "radio", "resources", "model"};

// Which folders the files of each folder may include, besides their own.
const std::map<std::string, Folders> kMayInclude = {
    {"platform", {}},
    {"platform/headless", {"platform"}},
    {"platform/stand_ins", {"platform", "platform/headless"}},
    {"platform/qt", {"platform"}},
    {"resources", {"platform"}},
    {"radio", {"platform", "resources"}},
    {"model", {"platform", "radio", "resources"}},
    {"autodial", kBase},
    {"files", kBase},
    {"print", kBase},
    {"exchange", {"platform", "radio", "resources", "model", "files"}},
    {"transfer", {"platform", "radio", "resources", "model", "files"}},
    {"sim", {"platform", "radio", "resources", "model", "files", "transfer"}},
    {"memory", {"platform", "radio", "resources", "model", "files", "exchange"}},
    {"shell",
     {"platform", "radio", "resources", "model", "files", "transfer", "exchange", "print",
      "autodial", "memory"}},
    {"app",
     {"platform", "platform/headless", "platform/qt", "radio", "resources", "model", "files",
      "transfer", "exchange", "print", "autodial", "memory", "shell", "sim"}},
};

// The library of each floor, as CMakeLists.txt makes it with kv_floor(LIBRARY FOLDER LINKED...).
// The console platform, the stand-ins and Qt are libraries of their own, made apart; app holds
// the programs.
const std::map<std::string, std::string> kLibraryOf = {
    {"platform", "kvplatform"}, {"resources", "kvresources"},
    {"radio", "kvradio"},       {"model", "kvmodel"},
    {"files", "kvfiles"},       {"print", "kvprint"},
    {"autodial", "kvautodial"}, {"exchange", "kvexchange"},
    {"memory", "kvmemory"},     {"transfer", "kvtransfer"},
    {"sim", "kvsim"},           {"shell", "kvshell"},
};

// "model/x.h" -> "model"; "platform/qt/x.h" -> "platform/qt"; "platform/x.h" -> "platform".
std::string FolderOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return "";
    const std::string top = path.substr(0, first);
    if (top != "platform") return top;
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? top : path.substr(0, second);
}

TEST(Layers, EveryIncludeRunsDownTheTable) {
    const std::regex ownInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    const fs::path src = KVCLONE_SOURCE_DIR "/src";
    int filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        const std::string folder = FolderOf(relative);
        const auto rule = kMayInclude.find(folder);
        if (rule == kMayInclude.end()) {
            ADD_FAILURE() << relative << ": the folder " << folder << " has no row in the table";
            continue;
        }
        std::ifstream in(entry.path());
        ++filesRead;
        std::string line;
        std::smatch match;
        for (int number = 1; std::getline(in, line); ++number) {
            if (!std::regex_search(line, match, ownInclude)) continue;
            const std::string target = FolderOf(match[1]);
            if (target.empty() || target == folder) continue;  // a generated or own header
            EXPECT_TRUE(rule->second.contains(target))
                << relative << ":" << number << ": " << folder << " may not include " << target;
        }
    }
    EXPECT_GT(filesRead, 0) << "no sources found under " << src;
}

// Each floor is the library the table names, and links only libraries of the folders it may
// include; the floor check beside each library then fails the build on a call up a floor.
TEST(Layers, EveryFloorIsALibraryThatLinksOnlyDown) {
    std::map<std::string, std::string> folderOfLibrary;
    for (const auto& [folder, library] : kLibraryOf) folderOfLibrary[library] = folder;
    std::ifstream in(KVCLONE_SOURCE_DIR "/CMakeLists.txt");
    const std::regex floorCall(R"(^kv_floor\((\w+) ([\w/]+)([\w ]*)\))");
    std::set<std::string> made;
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (!std::regex_search(line, match, floorCall)) continue;
        const std::string library = match[1], folder = match[2];
        EXPECT_EQ(kLibraryOf.contains(folder) ? kLibraryOf.at(folder) : "", library) << line;
        made.insert(folder);
        std::istringstream linked(match[3].str());
        for (std::string other; linked >> other;) {
            const auto below = folderOfLibrary.find(other);
            ASSERT_NE(below, folderOfLibrary.end()) << line << ": " << other << " is no floor";
            EXPECT_TRUE(kMayInclude.at(folder).contains(below->second))
                << library << " may not link " << other;
        }
    }
    for (const auto& [folder, library] : kLibraryOf)
        EXPECT_TRUE(made.contains(folder)) << folder << " is not built as " << library;
}

}  // namespace
