/*
 * Checks reading a radio file from disk through the radio object: what is refused and with which
 * message, and what ends up in the caller's block. Each test writes a file into the fixture's
 * directory, often a standard file with a few bytes changed, and reads it into a marked block. It
 * then compares the return value, 1 for read and 0 for refused, with the block and the messages
 * the headless windows recorded. Both the standard and the DOS form are covered.
 */
#include "files/radio_file_reader.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include "files_fixture.h"
#include "model/image_map.h"
#include "model/radio_file_header.h"
#include "platform/stand_ins/faulty_file_system.h"
#include "platform/text.h"

namespace {

class ReadRadioFileTest : public FilesTest {
  protected:
    // Reads into a block filled with a marker, so what the reader left there shows.
    int Read(const std::string& path) {
        block.assign(layout::kBlockSize, 0xee);
        return radio->ReadRadioFile(radio->windows.main, block.data(), path);
    }
    Bytes block;
};

using Patch = std::function<void(Bytes&)>;

// One damage done to a fresh standard file and the message it must bring. The patch may also
// replace the whole content, as the DOS row does.
struct RejectedFile {
    const char* what;
    Patch patch;
    const char* message;  // %s: the file's path
};

void Resize(Bytes& b, std::size_t n) {
    b.resize(n);
}

// Each row breaks one thing and leaves the rest valid, so its message can be traced to that one
// check. The header rows, for instance, keep the magic, version and length intact; otherwise the
// file would be refused earlier as not being a radio file.
const RejectedFile kRejected[] = {
    {"empty", [](Bytes& b) { Resize(b, 0); }, "Not a radio data file:\n%s"},
    {"shorter than a header", [](Bytes& b) { Resize(b, 179); }, "Not a radio data file:\n%s"},
    {"other magic", [](Bytes& b) { b[0] = 'R', b[1] = 'D'; }, "Not a radio data file:\n%s"},
    {"other version", [](Bytes& b) { WriteWord(&b[2], 71); }, "Not a radio data file:\n%s"},
    {"file size field", [](Bytes& b) { WriteLong(&b[12], 10000); },
     "Radio data file has invalid header"},
    {"channel count", [](Bytes& b) { WriteWord(&b[56], 150); },
     "Radio data file has invalid header"},
    {"summary record size", [](Bytes& b) { WriteWord(&b[58], 16); },
     "Radio data file has invalid header"},
    {"comment area offset", [](Bytes& b) { WriteLong(&b[72], 5200); },
     "Radio data file has invalid header"},
    {"image offset", [](Bytes& b) { WriteLong(&b[76], 2000); },
     "Radio data file has invalid header"},
    {"data cut short", [](Bytes& b) { Resize(b, 10343); }, "Radio data file has invalid format"},
    {"DOS file cut short",
     [](Bytes& b) { b.assign(4492, '0'), std::memcpy(b.data(), "18930001", 8); },
     "Radio data file has invalid format"},
};

TEST_F(ReadRadioFileTest, RejectsEveryDamagedFileWithItsMessage) {
    for (const auto& c : kRejected) {
        SCOPED_TRACE(c.what);
        Bytes file = StandardFile();
        c.patch(file);
        const std::string path = WriteFile("damaged.kvf", file);
        EXPECT_EQ(Read(path), 0);
        ASSERT_FALSE(ui.messages.empty());
        const auto& m = ui.messages.back();
        // The path goes in where the message has %s; messages without it are compared as they
        // stand.
        EXPECT_EQ(m.text, platform::formatText(c.message, {path}));
        EXPECT_EQ(m.caption, "KV-640 Programmer");
        EXPECT_EQ(m.icon, platform::Icon::Stop);
        EXPECT_EQ(m.buttons, platform::Buttons::Ok);
        EXPECT_EQ(m.owner, radio->windows.main);
    }
    // The loop looks at the last message only. This count catches a file that was refused with two
    // messages.
    EXPECT_EQ(ui.messages.size(), std::size(kRejected));
}

TEST_F(ReadRadioFileTest, AMissingFileIsReportedAndLeavesTheBlockAlone) {
    const std::string path = PathOf("missing.kvf");
    EXPECT_EQ(Read(path), 0);
    EXPECT_EQ(LastMessage(), "Cannot open file:\n" + path);
    EXPECT_EQ(block, Bytes(layout::kBlockSize, 0xee));
}

// What cannot be read as a file, whatever it is, cannot be opened as one.
TEST_F(ReadRadioFileTest, WhatCannotBeReadIsReportedAsNotOpened) {
    std::filesystem::create_directory(PathOf("folder.kvf"));
    EXPECT_EQ(Read(PathOf("folder.kvf")), 0);
    EXPECT_EQ(LastMessage(), "Cannot open file:\n" + PathOf("folder.kvf"));

    const std::string path = WriteFile("radio.kvf", StandardFile());
    // The object is handed to nobody: it affects file calls just by existing, so it is made after
    // the good file has been written.
    platform::FaultyFileSystem disk;
    disk.fail(platform::FaultyFileSystem::Call::Read);
    EXPECT_EQ(Read(path), 0);
    EXPECT_EQ(LastMessage(), "Cannot open file:\n" + path);
}

// A FIFO (or a pipe) gives its bytes once: the file is read once, whatever its form.
TEST_F(ReadRadioFileTest, EitherFormIsReadFromAFifo) {
    Bytes dos(kDosFileLength, '0');
    std::memcpy(dos.data(), "18930001", 8);
    for (const Bytes& file : {StandardFile(), dos}) {
        ASSERT_EQ(Read(WriteFile("radio.kvf", file)), 1);
        const Bytes fromFile = block;
        const std::string fifo = PathOf("radio.fifo");
        // The second round finds the FIFO of the first still there, and mkfifo fails on a name
        // that exists.
        std::filesystem::remove(fifo);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // Opening a FIFO blocks until its other end is opened too, so writing and reading need two
        // threads.
        std::thread writer([&] { WriteFile("radio.fifo", file); });
        EXPECT_EQ(Read(fifo), 1);
        // A thread destroyed without being joined ends the program, and the writer still uses this
        // round's file by reference.
        writer.join();
        EXPECT_EQ(block, fromFile);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadRadioFileTest, AnotherModelIsNamedInTheMessage) {
    Bytes file = StandardFile();
    std::memcpy(&file[4], "6200", 4);
    // The name field is 40 bytes from offset 16. It is cleared first so that the 11 characters
    // copied next are followed by zeros.
    std::memset(&file[16], 0, 40);
    std::memcpy(&file[16], "Kavo KV-620", 11);
    EXPECT_EQ(Read(WriteFile("620.kvf", file)), 0);
    EXPECT_EQ(LastMessage(), "Radio data file for for different radio:\nKavo KV-620");

    // A name that fills its field has no terminator: the message stops at the field's end.
    std::memset(&file[16], 'N', 40);
    // Offset 56 is the first byte past the field (16 + 40). If the message ran on, an X would
    // follow the forty Ns.
    file[56] = 'X';
    EXPECT_EQ(Read(WriteFile("620.kvf", file)), 0);
    EXPECT_EQ(LastMessage(), "Radio data file for for different radio:\n" + std::string(40, 'N'));
}

TEST_F(ReadRadioFileTest, AStandardFileIsReadWholeAndWhatFollowsIsIgnored) {
    const Bytes file = StandardFile();
    Bytes longer = file;
    // The extra bytes are neither zero nor the 0xee marker, so any that reached the block would
    // show in the comparison.
    longer.insert(longer.end(), 500, 0x5a);
    for (const Bytes& f : {file, longer}) {
        EXPECT_EQ(Read(WriteFile("radio.kvf", f)), 1);
        EXPECT_EQ(block, file);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadRadioFileTest, TheFormIsToldByTheFirstEightCharactersNotTheName) {
    Bytes dos(kDosFileLength, '0');
    std::memcpy(dos.data(), "18930001", 8);
    // The names are crossed on purpose: DOS content under a .kvf name and standard content under a
    // .txt name.
    const std::string dosPath = WriteFile("looks-standard.kvf", dos);
    const std::string standardPath = WriteFile("looks-dos.txt", StandardFile());
    RadioFileForm form;
    block.assign(layout::kBlockSize, 0);
    EXPECT_EQ(ReadRadioFileOfForm(*radio, nullptr, block.data(), dosPath, form), 1);
    EXPECT_EQ(form, RadioFileForm::Dos);
    EXPECT_EQ(ReadRadioFileOfForm(*radio, nullptr, block.data(), standardPath, form), 1);
    EXPECT_EQ(form, RadioFileForm::Standard);
    // A file shorter than the model code is not a DOS file, whatever the block held before.
    std::memcpy(block.data(), "18930001", 8);
    // Only four characters arrive here. Joined with the 0001 left in the block they would read as
    // the DOS code, so the number of bytes read has to count.
    EXPECT_EQ(ReadRadioFileOfForm(*radio, nullptr, block.data(),
                                  WriteFile("short", std::string("1893")), form),
              0);
    EXPECT_EQ(form, RadioFileForm::Standard);
}

}  // namespace
