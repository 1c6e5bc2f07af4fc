// Radio files read from their bytes, as the reader does once it has the whole file.
#include <cstring>

#include "model/radio_file_header.h"
#include "files/radio_file_reader.h"
#include "files_fixture.h"
#include "model/image_map.h"

namespace {

// Calls the reader on bytes in memory, with no file or window involved, so a refusal comes back as
// the returned text and an empty text means success.
class RadioDataTest : public FilesTest {
  protected:
    std::string Read(const Bytes& file) {
        block.assign(layout::kBlockSize, 0xee);
        return ReadRadioData(file, block.data(), radio->modelCode, "in.kvf");
    }
    Bytes block;
};

TEST_F(RadioDataTest, RefusedBytesLeaveTheBlockAsItWas) {
    const Bytes standard = StandardFile();
    Bytes otherModel = standard;
    // Only the model characters change. The name field stays, which is why the expected message
    // still says KV-640.
    std::memcpy(&otherModel[4], "6200", 4);
    Bytes badHeader = standard;
    WriteWord(&badHeader[56], 150);
    // One byte under the DOS length but with the right first eight characters, so the form is
    // recognised and the length is what gets refused.
    Bytes dos(kDosFileLength - 1, '0');
    std::memcpy(dos.data(), "18930001", 8);
    const struct {
        const char* what;
        Bytes file;
        const char* message;
    } cases[] = {
        {"nothing", {}, "Not a radio data file:\nin.kvf"},
        {"other model", otherModel, "Radio data file for for different radio:\nKavo KV-640"},
        {"bad header", badHeader, "Radio data file has invalid header"},
        {"cut short", Bytes(standard.begin(), standard.end() - 1),
         "Radio data file has invalid format"},
        {"DOS cut short", dos, "Radio data file has invalid format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Read(c.file), c.message);
        EXPECT_EQ(block, Bytes(layout::kBlockSize, 0xee));
    }
}

TEST_F(RadioDataTest, BothFormsGiveTheSameDataAsTheirFiles) {
    Bytes dos(kDosFileLength, '0');
    std::memcpy(dos.data(), "18930001", 8);
    for (const Bytes& file : {StandardFile(), dos}) {
        ASSERT_EQ(Read(file), "");
        // The same 0xee marker as in Read, so bytes that neither way of reading writes compare
        // equal and a byte written by just one of them shows.
        Bytes fromFile(layout::kBlockSize, 0xee);
        ASSERT_EQ(radio->ReadRadioFile(nullptr, fromFile.data(), WriteFile("radio.kvf", file)), 1);
        EXPECT_EQ(block, fromFile);
    }
}

}  // namespace
